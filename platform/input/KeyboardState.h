#pragma once
// Keys held now and keys pressed or released in this frame's input step. Key names are the
// input queue's ("escape", "space", "a"...), compared without case; "back" is "escape".
// Every key-down event counts as a press, even for a key already held (runners send no
// auto-repeat downs except for text editing keys, and a lost key-up must not swallow the next
// press). Text entry: the characters typed in this frame's input step, and the editing keys
// "backspace" and "return".
#include <set>
#include <string>

#include "platform/engine/core/InputQueue.h"

namespace eng {

class KeyboardState {
public:
    /// The canonical name of a key: lower case, "back" as "escape".
    static std::string Normalize(const std::string& key);

    /// Forgets this frame's presses and releases (start of the input step).
    void BeginFrame();
    /// Applies one key event.
    void Apply(const KeyEvent& event);
    /// Adds typed characters.
    void Apply(const TextEvent& event) { typed_ += event.text; }

    /// True while the key is down.
    bool IsHeld(const std::string& key) const;
    /// True when the key went down in this frame.
    bool WasPressed(const std::string& key) const;
    /// True when the key went up in this frame.
    bool WasReleased(const std::string& key) const;
    /// The characters typed in this frame (UTF-8).
    const std::string& TypedText() const { return typed_; }

private:
    std::set<std::string> held_;
    std::set<std::string> pressed_;
    std::set<std::string> released_;
    std::string typed_;
};

}  // namespace eng
