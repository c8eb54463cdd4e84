/*
 * Translates between SDL scancodes and the platform's key positions through one constant table of
 * pairs, which both functions search from the top until the first match. Since the two directions
 * share the table, a row added there works both ways at once and they cannot drift apart. A key
 * without a row comes out as the "no key" value of the side asked for. Nothing is written after
 * the table is built, so the calls need no order and no lock.
 */
#include "engine/platform/sdl/SdlKeyPositions.h"

#include <SDL2/SDL_scancode.h>

namespace KAV {

namespace {

// One row of the table: matched on the scancode in one direction and on the position in the other.
struct KS_SDL_KEY {
    SDL_Scancode scancode;
    KeyPosition position;
};

// Each scancode and each position has a single row, so a key survives the trip there and back:
// SDL_SCANCODE_KP_ENTER gives KeypadEnter, which gives SDL_SCANCODE_KP_ENTER again and not the
// main Return key. A second row with the same scancode would be found only from its position,
// never from the scancode. Scancodes name places on the keyboard, not characters: SDL_SCANCODE_Q
// is the key beside Tab even on a French layout, where it types A. The digits are paired by name
// because SDL numbers them 1 to 9 and then 0, so an offset from the zero key would be wrong.
constexpr KS_SDL_KEY kSdlKeys[] = {
    {SDL_SCANCODE_A, KeyPosition::A},
    {SDL_SCANCODE_B, KeyPosition::B},
    {SDL_SCANCODE_C, KeyPosition::C},
    {SDL_SCANCODE_D, KeyPosition::D},
    {SDL_SCANCODE_E, KeyPosition::E},
    {SDL_SCANCODE_F, KeyPosition::F},
    {SDL_SCANCODE_G, KeyPosition::G},
    {SDL_SCANCODE_H, KeyPosition::H},
    {SDL_SCANCODE_I, KeyPosition::I},
    {SDL_SCANCODE_J, KeyPosition::J},
    {SDL_SCANCODE_K, KeyPosition::K},
    {SDL_SCANCODE_L, KeyPosition::L},
    {SDL_SCANCODE_M, KeyPosition::M},
    {SDL_SCANCODE_N, KeyPosition::N},
    {SDL_SCANCODE_O, KeyPosition::O},
    {SDL_SCANCODE_P, KeyPosition::P},
    {SDL_SCANCODE_Q, KeyPosition::Q},
    {SDL_SCANCODE_R, KeyPosition::R},
    {SDL_SCANCODE_S, KeyPosition::S},
    {SDL_SCANCODE_T, KeyPosition::T},
    {SDL_SCANCODE_U, KeyPosition::U},
    {SDL_SCANCODE_V, KeyPosition::V},
    {SDL_SCANCODE_W, KeyPosition::W},
    {SDL_SCANCODE_X, KeyPosition::X},
    {SDL_SCANCODE_Y, KeyPosition::Y},
    {SDL_SCANCODE_Z, KeyPosition::Z},
    {SDL_SCANCODE_0, KeyPosition::Digit0},
    {SDL_SCANCODE_1, KeyPosition::Digit1},
    {SDL_SCANCODE_2, KeyPosition::Digit2},
    {SDL_SCANCODE_3, KeyPosition::Digit3},
    {SDL_SCANCODE_4, KeyPosition::Digit4},
    {SDL_SCANCODE_5, KeyPosition::Digit5},
    {SDL_SCANCODE_6, KeyPosition::Digit6},
    {SDL_SCANCODE_7, KeyPosition::Digit7},
    {SDL_SCANCODE_8, KeyPosition::Digit8},
    {SDL_SCANCODE_9, KeyPosition::Digit9},
    {SDL_SCANCODE_F1, KeyPosition::F1},
    {SDL_SCANCODE_F2, KeyPosition::F2},
    {SDL_SCANCODE_F3, KeyPosition::F3},
    {SDL_SCANCODE_F4, KeyPosition::F4},
    {SDL_SCANCODE_F5, KeyPosition::F5},
    {SDL_SCANCODE_F6, KeyPosition::F6},
    {SDL_SCANCODE_F7, KeyPosition::F7},
    {SDL_SCANCODE_F8, KeyPosition::F8},
    {SDL_SCANCODE_F9, KeyPosition::F9},
    {SDL_SCANCODE_F10, KeyPosition::F10},
    {SDL_SCANCODE_F11, KeyPosition::F11},
    {SDL_SCANCODE_F12, KeyPosition::F12},
    {SDL_SCANCODE_BACKSPACE, KeyPosition::Backspace},
    {SDL_SCANCODE_TAB, KeyPosition::Tab},
    {SDL_SCANCODE_RETURN, KeyPosition::Return},
    {SDL_SCANCODE_KP_ENTER, KeyPosition::KeypadEnter},
    {SDL_SCANCODE_LSHIFT, KeyPosition::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyPosition::RightShift},
    {SDL_SCANCODE_LCTRL, KeyPosition::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyPosition::RightControl},
    {SDL_SCANCODE_LALT, KeyPosition::LeftAlt},
    {SDL_SCANCODE_RALT, KeyPosition::RightAlt},
    {SDL_SCANCODE_PAUSE, KeyPosition::Pause},
    {SDL_SCANCODE_CAPSLOCK, KeyPosition::CapsLock},
    {SDL_SCANCODE_ESCAPE, KeyPosition::Escape},
    {SDL_SCANCODE_SPACE, KeyPosition::Space},
    {SDL_SCANCODE_PAGEUP, KeyPosition::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyPosition::PageDown},
    {SDL_SCANCODE_END, KeyPosition::End},
    {SDL_SCANCODE_HOME, KeyPosition::Home},
    {SDL_SCANCODE_LEFT, KeyPosition::Left},
    {SDL_SCANCODE_UP, KeyPosition::Up},
    {SDL_SCANCODE_RIGHT, KeyPosition::Right},
    {SDL_SCANCODE_DOWN, KeyPosition::Down},
    {SDL_SCANCODE_PRINTSCREEN, KeyPosition::PrintScreen},
    {SDL_SCANCODE_INSERT, KeyPosition::Insert},
    {SDL_SCANCODE_DELETE, KeyPosition::Delete},
    {SDL_SCANCODE_LGUI, KeyPosition::LeftGui},
    {SDL_SCANCODE_RGUI, KeyPosition::RightGui},
    {SDL_SCANCODE_APPLICATION, KeyPosition::Application},
    {SDL_SCANCODE_KP_0, KeyPosition::Keypad0},
    {SDL_SCANCODE_KP_1, KeyPosition::Keypad1},
    {SDL_SCANCODE_KP_2, KeyPosition::Keypad2},
    {SDL_SCANCODE_KP_3, KeyPosition::Keypad3},
    {SDL_SCANCODE_KP_4, KeyPosition::Keypad4},
    {SDL_SCANCODE_KP_5, KeyPosition::Keypad5},
    {SDL_SCANCODE_KP_6, KeyPosition::Keypad6},
    {SDL_SCANCODE_KP_7, KeyPosition::Keypad7},
    {SDL_SCANCODE_KP_8, KeyPosition::Keypad8},
    {SDL_SCANCODE_KP_9, KeyPosition::Keypad9},
    {SDL_SCANCODE_KP_MULTIPLY, KeyPosition::KeypadMultiply},
    {SDL_SCANCODE_KP_PLUS, KeyPosition::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, KeyPosition::KeypadMinus},
    {SDL_SCANCODE_KP_PERIOD, KeyPosition::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyPosition::KeypadDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyPosition::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyPosition::ScrollLock},
    {SDL_SCANCODE_SEMICOLON, KeyPosition::Semicolon},
    {SDL_SCANCODE_EQUALS, KeyPosition::Equals},
    {SDL_SCANCODE_COMMA, KeyPosition::Comma},
    {SDL_SCANCODE_MINUS, KeyPosition::Minus},
    {SDL_SCANCODE_PERIOD, KeyPosition::Period},
    {SDL_SCANCODE_SLASH, KeyPosition::Slash},
    {SDL_SCANCODE_GRAVE, KeyPosition::Grave},
    {SDL_SCANCODE_LEFTBRACKET, KeyPosition::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, KeyPosition::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, KeyPosition::RightBracket},
    {SDL_SCANCODE_APOSTROPHE, KeyPosition::Apostrophe},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyPosition::NonUsBackslash},
};

} // namespace

// The scancode is only compared, never used as an index, so a negative or huge value is harmless
// and simply matches no row.
KeyPosition KeyPositionFromSdlScancode(int scancode)
{
    for (const KS_SDL_KEY& key : kSdlKeys) {
        if (key.scancode == scancode)
            return key.position;
    }
    // Reached for keys the table leaves out, such as SDL_SCANCODE_F13, and for
    // SDL_SCANCODE_UNKNOWN.
    return KeyPosition::None;
}

// The same search on the other column; the scancode widens to int, which lets the header do
// without SDL's types.
int SdlScancodeFromKeyPosition(KeyPosition position)
{
    for (const KS_SDL_KEY& key : kSdlKeys) {
        if (key.position == position)
            return key.scancode;
    }
    // KeyPosition::None has no row and ends here. Feeding this result to the opposite function
    // gives None again, so "no key" also survives the round trip.
    return SDL_SCANCODE_UNKNOWN;
}

} // namespace KAV
