/*
 * Translates between the two key enumerations. Both directions first scan one shared table of
 * exact pairs, then fall back to a switch for codes that have no unique partner. What remains gets
 * a value supplied by the caller, so the caller decides how unknown, mouse and joystick input
 * appears. Some translations merge several codes and therefore do not survive a round trip.
 */
#include "sdk/foundation/components/KeyConverter.h"

#include <vector>

namespace Quorvin::SDK::Utilities {
namespace {

// One exact match, read from either side; a code or key should appear in one pair only, as the
// scans take the first hit.
struct Pair {
    KeyCode code;
    Key key;
};

// Steps through an enum by number, which is right only where the members are consecutive.
template <class E>
E Offset(E first, int i) {
    return static_cast<E>(static_cast<int>(first) + i);
}

// The codes that map one to one, in both directions.
const std::vector<Pair>& OneToOne() {
    // Built on the first call and then reused for the rest of the program.
    static const std::vector<Pair> pairs = [] {
        std::vector<Pair> p = {
            {KeyCode::Backspace, Key::Backspace}, {KeyCode::Delete, Key::Delete}, {KeyCode::Tab, Key::Tab},
            {KeyCode::Return, Key::Enter}, {KeyCode::Pause, Key::Pause}, {KeyCode::Escape, Key::Escape},
            {KeyCode::Space, Key::Space}, {KeyCode::KeypadPeriod, Key::NumpadPeriod},
            {KeyCode::KeypadDivide, Key::NumpadDivide}, {KeyCode::KeypadMultiply, Key::NumpadMultiply},
            {KeyCode::KeypadMinus, Key::NumpadMinus}, {KeyCode::KeypadPlus, Key::NumpadPlus},
            {KeyCode::KeypadEnter, Key::NumpadEnter}, {KeyCode::KeypadEquals, Key::NumpadEquals},
            {KeyCode::UpArrow, Key::UpArrow}, {KeyCode::DownArrow, Key::DownArrow},
            {KeyCode::RightArrow, Key::RightArrow}, {KeyCode::LeftArrow, Key::LeftArrow},
            {KeyCode::Insert, Key::Insert}, {KeyCode::Home, Key::Home}, {KeyCode::End, Key::End},
            {KeyCode::PageUp, Key::PageUp}, {KeyCode::PageDown, Key::PageDown}, {KeyCode::Quote, Key::Quote},
            {KeyCode::Comma, Key::Comma}, {KeyCode::Minus, Key::Minus}, {KeyCode::Period, Key::Period},
            {KeyCode::Slash, Key::Slash}, {KeyCode::Semicolon, Key::Semicolon}, {KeyCode::Equals, Key::Equals},
            {KeyCode::LeftBracket, Key::LeftBracket}, {KeyCode::Backslash, Key::Backslash},
            {KeyCode::RightBracket, Key::RightBracket}, {KeyCode::BackQuote, Key::Backquote},
            {KeyCode::Numlock, Key::NumLock}, {KeyCode::CapsLock, Key::CapsLock},
            {KeyCode::ScrollLock, Key::ScrollLock}, {KeyCode::RightShift, Key::RightShift},
            {KeyCode::LeftShift, Key::LeftShift}, {KeyCode::RightControl, Key::RightCtrl},
            {KeyCode::LeftControl, Key::LeftCtrl}, {KeyCode::RightAlt, Key::RightAlt},
            {KeyCode::LeftAlt, Key::LeftAlt}, {KeyCode::Print, Key::PrintScreen},
        };
        // Relies on both enums listing A to Z without gaps: i = 2 pairs C with C.
        for (int i = 0; i < 26; ++i) p.push_back({Offset(KeyCode::A, i), Offset(Key::A, i)});
        // Both digit rows rely on the enums counting upwards from 0 in step.
        for (int i = 0; i < 10; ++i) {
            p.push_back({Offset(KeyCode::Alpha0, i), Offset(Key::Digit0, i)});
            p.push_back({Offset(KeyCode::Keypad0, i), Offset(Key::Numpad0, i)});
        }
        // Ends at F12 (i = 11); F13 to F15 are handled as unknown in KeyCodeToKey.
        for (int i = 0; i < 12; ++i) p.push_back({Offset(KeyCode::F1, i), Offset(Key::F1, i)});
        return p;
    }();
    return pairs;
}

// Both ends are included.
bool Between(KeyCode code, KeyCode first, KeyCode last) {
    return static_cast<int>(code) >= static_cast<int>(first) && static_cast<int>(code) <= static_cast<int>(last);
}

}  // namespace

Key KeyConverter::KeyCodeToKey(KeyCode keyCode, Key unknownKey, Key mouseKey, Key joystickKey) {
    for (const Pair& p : OneToOne())
        if (p.code == keyCode) return p.key;
    switch (keyCode) {
        // These give Key::None whatever unknownKey is, so a caller cannot tell them from no key at
        // all.
        case KeyCode::None:
        case KeyCode::Plus:
        case KeyCode::Less:
        case KeyCode::Caret: return Key::None;
        // RightAlt is already paired in the table, so converting back gives RightAlt, not AltGr.
        case KeyCode::AltGr: return Key::RightAlt;
        // Command and Windows codes merge into one Meta key per side.
        case KeyCode::LeftCommand:
        case KeyCode::LeftWindows: return Key::LeftMeta;
        case KeyCode::RightCommand:
        case KeyCode::RightWindows: return Key::RightMeta;
        case KeyCode::Menu: return Key::ContextMenu;
        // Each of these must be listed: a code left out would reach the default and, being outside
        // the mouse range, come back as joystickKey.
        case KeyCode::Clear:
        case KeyCode::Exclaim:
        case KeyCode::DoubleQuote:
        case KeyCode::Hash:
        case KeyCode::Dollar:
        case KeyCode::Percent:
        case KeyCode::Ampersand:
        case KeyCode::LeftParen:
        case KeyCode::RightParen:
        case KeyCode::Asterisk:
        case KeyCode::Colon:
        case KeyCode::Greater:
        case KeyCode::Question:
        case KeyCode::At:
        case KeyCode::Underscore:
        case KeyCode::LeftCurlyBracket:
        case KeyCode::Pipe:
        case KeyCode::RightCurlyBracket:
        case KeyCode::Tilde:
        case KeyCode::F13:
        case KeyCode::F14:
        case KeyCode::F15:
        case KeyCode::Help:
        case KeyCode::SysReq:
        case KeyCode::Break: return unknownKey;
        default: break;
    }
    if (Between(keyCode, KeyCode::Mouse0, KeyCode::Mouse6)) return mouseKey;
    // Whatever is left counts as joystick, including a number that is no member of the enum.
    return joystickKey;
}

KeyCode KeyConverter::KeyToKeyCode(Key key, KeyCode unknownKey) {
    for (const Pair& p : OneToOne())
        if (p.key == key) return p.code;
    // Meta keys have two possible codes, and the Command one is chosen: LeftWindows becomes
    // LeftMeta and returns as LeftCommand. Key::None has no pair either, so it yields unknownKey
    // rather than KeyCode::None.
    switch (key) {
        case Key::LeftMeta: return KeyCode::LeftCommand;
        case Key::RightMeta: return KeyCode::RightCommand;
        default: return unknownKey;
    }
}

}  // namespace Quorvin::SDK::Utilities
