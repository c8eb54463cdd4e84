#pragma once
// The keyboard of the platform contract: key positions (one number per physical key,
// whatever the layout; a backend translates its own key numbers into them), Windows
// virtual-key codes, and the characters those keys type. Pure functions over plain
// numbers, so they can be tested without a display.

#include <cstdint>

namespace KAV {

// Our own numbering of the keys the game knows, by their place on a US keyboard.
enum class KeyPosition : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Backspace,
    Tab,
    Return,
    KeypadEnter,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Pause,
    CapsLock,
    Escape,
    Space,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    PrintScreen,
    Insert,
    Delete,
    LeftGui,
    RightGui,
    Application,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadMultiply,
    KeypadPlus,
    KeypadMinus,
    KeypadPeriod,
    KeypadDivide,
    NumLock,
    ScrollLock,
    Semicolon,
    Equals,
    Comma,
    Minus,
    Period,
    Slash,
    Grave,
    LeftBracket,
    Backslash,
    RightBracket,
    Apostrophe,
    NonUsBackslash,
};

// The virtual-key code Windows would report for a key, 0 when Windows has none. Keys are
// mapped by their position, except that a key whose layout gives it a Latin letter
// (layoutCharacter 'a' to 'z') reports that letter, so the letters follow the layout as
// Windows does. numLock selects the numpad's digit codes (on) or its navigation codes
// (off). Both shifts report 16, both controls 17, both alts 18.
[[nodiscard]] int VirtualKeyFromKeyPosition(KeyPosition position, char32_t layoutCharacter,
                                            bool numLock);

// The key positions that report the virtual-key code by position: both shifts for 16
// and 160/161 for one side, the two enters for 13, numpad digits for 96-105.
struct KS_KEY_POSITION_SET {
    KeyPosition positions[4] = {KeyPosition::None, KeyPosition::None, KeyPosition::None,
                                KeyPosition::None};
    int count = 0;
};
[[nodiscard]] KS_KEY_POSITION_SET KeyPositionsOfVirtualKey(int virtualKey);

// True for the keys that never type a character (backspace, enter, the modifiers, caps
// lock, escape, the navigation block, insert and delete).
[[nodiscard]] bool IsNonCharacterKey(int virtualKey);

// The character a key types for a Win32-style keyboard state (the high bit of an entry
// means held, the low bit of entry 20 means caps lock toggled), as ToUnicode gives it.
// layoutCharacter is the unshifted character the current layout puts on the key, 0 when
// unknown (the US layout is used then). Letters are upper-case exactly when shift held and
// caps toggled differ; with shift held, digits and punctuation give their US shifted form.
// 0 when the key types nothing.
[[nodiscard]] char32_t CharacterOfVirtualKey(int virtualKey, const uint8_t keyState[256],
                                             char32_t layoutCharacter);

} // namespace KAV
