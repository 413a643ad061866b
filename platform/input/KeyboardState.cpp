/*
 * Collects one input step's key and text events into sets that queries read by normalized name.
 * BeginFrame must run before the step's first Apply, or old presses would show again.
 */
#include "platform/input/KeyboardState.h"

#include <cctype>

namespace eng {

std::string KeyboardState::Normalize(const std::string& key) {
    std::string out = key;
    // The cast matters: std::tolower is undefined for negative char values, which UTF-8 bytes can
    // give.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (out == "back") out = "escape";
    return out;
}

// held_ is kept, since a key stays down across frames until its key-up arrives.
void KeyboardState::BeginFrame() {
    pressed_.clear();
    released_.clear();
    typed_.clear();
}

void KeyboardState::Apply(const KeyEvent& event) {
    const std::string key = Normalize(event.key);
    if (key.empty()) return;
    if (event.down) {
        held_.insert(key);
        pressed_.insert(key);
    } else {
        held_.erase(key);
        released_.insert(key);
    }
}

bool KeyboardState::IsHeld(const std::string& key) const { return held_.contains(Normalize(key)); }
bool KeyboardState::WasPressed(const std::string& key) const { return pressed_.contains(Normalize(key)); }
bool KeyboardState::WasReleased(const std::string& key) const { return released_.contains(Normalize(key)); }

}  // namespace eng
