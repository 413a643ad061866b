#pragma once
// Raw pointer and key events waiting for this frame's input step. Runners (the script driver,
// the window) push; the input package drains them in its ProcessInput.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EngineSystem.h"

namespace eng {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int finger = 0;
    float x = 0;  // screen pixels, origin bottom-left
    float y = 0;
};

struct KeyEvent {
    std::string key;  // "escape", "space", "a"...
    bool down = true;
};

/// Characters typed (UTF-8), for text entry.
struct TextEvent {
    std::string text;
};

class InputQueue : public EngineSystem {
public:
    static constexpr int kOrder = kInputQueueOrder;
    void Push(const PointerEvent& e) { pointers.push_back(e); }
    void Push(const KeyEvent& e) { keys.push_back(e); }
    void Push(const TextEvent& e) { texts.push_back(e); }
    std::vector<PointerEvent> TakePointers() { return std::exchange(pointers, {}); }
    std::vector<KeyEvent> TakeKeys() { return std::exchange(keys, {}); }
    std::vector<TextEvent> TakeTexts() { return std::exchange(texts, {}); }

    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    std::vector<TextEvent> texts;
};

/// A component the script driver's "click NAME" presses (buttons implement it).
class IScriptClickable {
public:
    virtual ~IScriptClickable() = default;
    /// Presses it as a click would; false when it refuses (not interactable).
    virtual bool ScriptClick() = 0;
};

}  // namespace eng
