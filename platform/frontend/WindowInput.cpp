/*
 * Converts between the window's geometry and events and the game's. GameSize chooses the picture's
 * size, Fit places that picture centred in a window of any shape, and Translate uses the placement
 * to turn mouse positions back into game pixels. The one piece of state, whether the left button
 * is held, belongs to the caller and must be passed to each Translate call.
 */
#include "platform/frontend/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

void WindowInput::GameSize(int windowWidth, int windowHeight, int& gameWidth, int& gameHeight) {
    gameWidth = windowWidth;
    gameHeight = windowHeight;
    if (windowWidth <= windowHeight) return;
    // A 1280 x 720 window gives a picture 720 * 540 / 960 = 405 wide and 720 high.
    gameWidth = std::max(1, static_cast<int>(std::lround(windowHeight * 540.0 / 960.0)));
}

WindowViewport WindowInput::Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    // The smaller ratio lets both sides fit: a 540 x 960 game in a 1000 x 960 window has ratios
    // 1.85 and 1, so it stays 540 wide with x = 230. The game's sizes must not be zero.
    float scale = std::min(float(windowWidth) / gameWidth, float(windowHeight) / gameHeight);
    // At least one pixel each way, because Translate divides by w and h.
    int w = std::max(1, int(gameWidth * scale)), h = std::max(1, int(gameHeight * scale));
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h, gameWidth, gameHeight};
}

namespace {

// The text editing keys; held keys repeat.
const char* EditingKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "return";
        default: return nullptr;
    }
}

}  // namespace

std::optional<std::variant<PointerEvent, KeyEvent, TextEvent>> WindowInput::Translate(const SDL_Event& ev,
                                                                                       const WindowViewport& v,
                                                                                       bool& mouseDown) {
    auto toGame = [&](int mx, int my, PointerEvent::Kind kind) {
        float gx = (mx - v.x) * float(v.gameWidth) / v.w;
        // The y axis is flipped: with a 960-high picture at scale 1 and y = 0, window y 240
        // becomes 960 - 240 = 720. Points on the black bars are not filtered and land outside the
        // picture's range.
        float gy = v.gameHeight - (my - v.y) * float(v.gameHeight) / v.h;
        return PointerEvent{kind, 0, gx, gy};
    };
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            mouseDown = true;
            return toGame(ev.button.x, ev.button.y, PointerEvent::Kind::Down);
        case SDL_MOUSEMOTION:
            if (!mouseDown) return std::nullopt;
            return toGame(ev.motion.x, ev.motion.y, PointerEvent::Kind::Move);
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is dropped, so the game gets no up without a
            // down.
            if (ev.button.button != SDL_BUTTON_LEFT || !mouseDown) return std::nullopt;
            mouseDown = false;
            return toGame(ev.button.x, ev.button.y, PointerEvent::Kind::Up);
        case SDL_KEYDOWN:
            // A repeat of a held Escape fails this test, matches no editing key and yields
            // nothing; the editing keys do pass their repeats on.
            if ((ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) && !ev.key.repeat)
                return KeyEvent{"escape", true};
            if (const char* key = EditingKey(ev.key.keysym.sym)) return KeyEvent{key, true};
            return std::nullopt;
        case SDL_KEYUP:
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) return KeyEvent{"escape", false};
            if (const char* key = EditingKey(ev.key.keysym.sym)) return KeyEvent{key, false};
            return std::nullopt;
        case SDL_TEXTINPUT:
            return TextEvent{ev.text.text};
        default: return std::nullopt;
    }
}

}  // namespace eng
