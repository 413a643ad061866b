#pragma once
// The two key numberings of the platform, the legacy key codes and the keyboard keys of the input
// package, and the conversion between them: a code maps to the key of the same meaning.
namespace Quorvin::SDK::Utilities {

/// The legacy key codes.
enum class KeyCode {
    None, Backspace, Delete, Tab, Clear, Return, Pause, Escape, Space,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
    UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Exclaim, DoubleQuote, Hash, Dollar, Percent, Ampersand, Quote, LeftParen, RightParen, Asterisk, Plus,
    Comma, Minus, Period, Slash, Colon, Semicolon, Less, Equals, Greater, Question, At,
    LeftBracket, Backslash, RightBracket, Caret, Underscore, BackQuote,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftCurlyBracket, Pipe, RightCurlyBracket, Tilde,
    Numlock, CapsLock, ScrollLock, RightShift, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    LeftCommand, LeftWindows, RightCommand, RightWindows, AltGr, Help, Print, SysReq, Break, Menu,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
};

/// The keyboard keys of the input package.
enum class Key {
    None, Space, Enter, Tab, Backquote, Quote, Semicolon, Comma, Period, Slash, Backslash,
    LeftBracket, RightBracket, Minus, Equals,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    LeftShift, RightShift, LeftAlt, RightAlt, LeftCtrl, RightCtrl, LeftMeta, RightMeta, ContextMenu,
    Escape, LeftArrow, RightArrow, UpArrow, DownArrow, Backspace, PageDown, PageUp, Home, End, Insert, Delete,
    CapsLock, NumLock, PrintScreen, ScrollLock, Pause,
    NumpadEnter, NumpadDivide, NumpadMultiply, NumpadPlus, NumpadMinus, NumpadPeriod, NumpadEquals,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

class KeyConverter {
public:
    KeyConverter() = default;

    /// The keyboard key of the same meaning. AltGr and right Alt give right Alt, left Command and
    /// left Windows the left meta key, right Command and right Windows the right meta key, Print
    /// Print Screen, Menu Context Menu. Codes without a keyboard key (Clear, the shifted symbols,
    /// F13 to F15, Help, SysReq, Break) give unknownKey; None, Plus, Less and Caret always give
    /// none; the mouse buttons give mouseKey and the joystick buttons joystickKey.
    static Key KeyCodeToKey(KeyCode keyCode, Key unknownKey = Key::None, Key mouseKey = Key::None,
                            Key joystickKey = Key::None);
    /// The legacy code of the key: the inverse of KeyCodeToKey on the keys it produces (the meta
    /// keys give the Command codes); Context Menu and every other key give unknownKey.
    static KeyCode KeyToKeyCode(Key key, KeyCode unknownKey = KeyCode::None);
};

}  // namespace Quorvin::SDK::Utilities
