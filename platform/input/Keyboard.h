#pragma once
// The keyboard of the current engine (read during the frame, after its input step). Without a
// running engine every query is false.
#include <string>

namespace eng {

class Keyboard {
public:
    /// A keyboard is always present on the desktop.
    static bool IsPresent() { return true; }
    /// True while the key is held.
    static bool GetKey(const std::string& key);
    /// True in the frame the key went down.
    static bool GetKeyDown(const std::string& key);
    /// True in the frame the key went up.
    static bool GetKeyUp(const std::string& key);
    /// The characters typed in this frame (UTF-8).
    static std::string InputString();
    /// True in the frame escape (the back key) went down.
    static bool IsEscapePressed() { return GetKeyDown("escape"); }
};

}  // namespace eng
