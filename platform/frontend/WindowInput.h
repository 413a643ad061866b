#pragma once
// Maps window events to the engine's input: the left mouse button is finger 0, Escape (or the
// Android back key) is the back key; typed text, Backspace and Return (or Enter) are text entry. Window pixels (origin top-left, letterboxed picture) become
// game pixels (origin bottom-left).
#include <optional>
#include <variant>

#include "platform/engine/core/InputQueue.h"

union SDL_Event;

namespace eng {

struct WindowViewport {
    int x, y, w, h;  // where the game's picture sits in the window
    int gameWidth, gameHeight;
};

class WindowInput {
public:
    /// The game's picture size for a window: the window's own size, except that a window wider
    /// than tall gets the portrait picture (540:960) at its height, shown letterboxed.
    static void GameSize(int windowWidth, int windowHeight, int& gameWidth, int& gameHeight);
    /// The picture of gameW x gameH scaled into the window with its aspect kept.
    static WindowViewport Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight);
    /// The pointer or key event for an SDL event, if it maps to one. `mouseDown` tracks the
    /// left button so motion only drags while it is held.
    static std::optional<std::variant<PointerEvent, KeyEvent, TextEvent>> Translate(const SDL_Event& event,
                                                                                     const WindowViewport& viewport,
                                                                                     bool& mouseDown);
};

}  // namespace eng
