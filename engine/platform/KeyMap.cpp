#include "engine/platform/KeyMap.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <iterator>

namespace KAV {

namespace {

// Virtual-key codes named in the code below.
enum : int {
    kVkBack = 8,
    kVkTab = 9,
    kVkClear = 12,
    kVkReturn = 13,
    kVkShift = 16,
    kVkControl = 17,
    kVkMenu = 18,
    kVkCapital = 20,
    kVkEscape = 27,
    kVkSpace = 32,
    kVkPrior = 33,
    kVkNext = 34,
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkInsert = 45,
    kVkDelete = 46,
    kVkNumpad0 = 96,
    kVkNumpad9 = 105,
    kVkLShift = 160,
    kVkRShift = 161,
    kVkLControl = 162,
    kVkRControl = 163,
    kVkLMenu = 164,
    kVkRMenu = 165,
};

struct KS_KEY_ROW {
    int scancode;
    int virtualKey;           // with num lock on (and for every key off the numpad)
    int virtualKeyNumLockOff; // 0: the same as virtualKey
};

// The one table from SDL key positions to Windows virtual-key codes.
constexpr KS_KEY_ROW kKeyTable[] = {
    {SDL_SCANCODE_A, 'A', 0},
    {SDL_SCANCODE_B, 'B', 0},
    {SDL_SCANCODE_C, 'C', 0},
    {SDL_SCANCODE_D, 'D', 0},
    {SDL_SCANCODE_E, 'E', 0},
    {SDL_SCANCODE_F, 'F', 0},
    {SDL_SCANCODE_G, 'G', 0},
    {SDL_SCANCODE_H, 'H', 0},
    {SDL_SCANCODE_I, 'I', 0},
    {SDL_SCANCODE_J, 'J', 0},
    {SDL_SCANCODE_K, 'K', 0},
    {SDL_SCANCODE_L, 'L', 0},
    {SDL_SCANCODE_M, 'M', 0},
    {SDL_SCANCODE_N, 'N', 0},
    {SDL_SCANCODE_O, 'O', 0},
    {SDL_SCANCODE_P, 'P', 0},
    {SDL_SCANCODE_Q, 'Q', 0},
    {SDL_SCANCODE_R, 'R', 0},
    {SDL_SCANCODE_S, 'S', 0},
    {SDL_SCANCODE_T, 'T', 0},
    {SDL_SCANCODE_U, 'U', 0},
    {SDL_SCANCODE_V, 'V', 0},
    {SDL_SCANCODE_W, 'W', 0},
    {SDL_SCANCODE_X, 'X', 0},
    {SDL_SCANCODE_Y, 'Y', 0},
    {SDL_SCANCODE_Z, 'Z', 0},
    {SDL_SCANCODE_0, '0', 0},
    {SDL_SCANCODE_1, '1', 0},
    {SDL_SCANCODE_2, '2', 0},
    {SDL_SCANCODE_3, '3', 0},
    {SDL_SCANCODE_4, '4', 0},
    {SDL_SCANCODE_5, '5', 0},
    {SDL_SCANCODE_6, '6', 0},
    {SDL_SCANCODE_7, '7', 0},
    {SDL_SCANCODE_8, '8', 0},
    {SDL_SCANCODE_9, '9', 0},
    {SDL_SCANCODE_F1, 112, 0},
    {SDL_SCANCODE_F2, 113, 0},
    {SDL_SCANCODE_F3, 114, 0},
    {SDL_SCANCODE_F4, 115, 0},
    {SDL_SCANCODE_F5, 116, 0},
    {SDL_SCANCODE_F6, 117, 0},
    {SDL_SCANCODE_F7, 118, 0},
    {SDL_SCANCODE_F8, 119, 0},
    {SDL_SCANCODE_F9, 120, 0},
    {SDL_SCANCODE_F10, 121, 0},
    {SDL_SCANCODE_F11, 122, 0},
    {SDL_SCANCODE_F12, 123, 0},
    {SDL_SCANCODE_BACKSPACE, kVkBack, 0},
    {SDL_SCANCODE_TAB, kVkTab, 0},
    {SDL_SCANCODE_RETURN, kVkReturn, 0},
    {SDL_SCANCODE_KP_ENTER, kVkReturn, 0},
    {SDL_SCANCODE_LSHIFT, kVkShift, 0},
    {SDL_SCANCODE_RSHIFT, kVkShift, 0},
    {SDL_SCANCODE_LCTRL, kVkControl, 0},
    {SDL_SCANCODE_RCTRL, kVkControl, 0},
    {SDL_SCANCODE_LALT, kVkMenu, 0},
    {SDL_SCANCODE_RALT, kVkMenu, 0},
    {SDL_SCANCODE_PAUSE, 19, 0},
    {SDL_SCANCODE_CAPSLOCK, kVkCapital, 0},
    {SDL_SCANCODE_ESCAPE, kVkEscape, 0},
    {SDL_SCANCODE_SPACE, kVkSpace, 0},
    {SDL_SCANCODE_PAGEUP, kVkPrior, 0},
    {SDL_SCANCODE_PAGEDOWN, kVkNext, 0},
    {SDL_SCANCODE_END, kVkEnd, 0},
    {SDL_SCANCODE_HOME, kVkHome, 0},
    {SDL_SCANCODE_LEFT, kVkLeft, 0},
    {SDL_SCANCODE_UP, kVkUp, 0},
    {SDL_SCANCODE_RIGHT, kVkRight, 0},
    {SDL_SCANCODE_DOWN, kVkDown, 0},
    {SDL_SCANCODE_PRINTSCREEN, 44, 0},
    {SDL_SCANCODE_INSERT, kVkInsert, 0},
    {SDL_SCANCODE_DELETE, kVkDelete, 0},
    {SDL_SCANCODE_LGUI, 91, 0},
    {SDL_SCANCODE_RGUI, 92, 0},
    {SDL_SCANCODE_APPLICATION, 93, 0},
    {SDL_SCANCODE_KP_0, 96, kVkInsert},
    {SDL_SCANCODE_KP_1, 97, kVkEnd},
    {SDL_SCANCODE_KP_2, 98, kVkDown},
    {SDL_SCANCODE_KP_3, 99, kVkNext},
    {SDL_SCANCODE_KP_4, 100, kVkLeft},
    {SDL_SCANCODE_KP_5, 101, kVkClear},
    {SDL_SCANCODE_KP_6, 102, kVkRight},
    {SDL_SCANCODE_KP_7, 103, kVkHome},
    {SDL_SCANCODE_KP_8, 104, kVkUp},
    {SDL_SCANCODE_KP_9, 105, kVkPrior},
    {SDL_SCANCODE_KP_MULTIPLY, 106, 0},
    {SDL_SCANCODE_KP_PLUS, 107, 0},
    {SDL_SCANCODE_KP_MINUS, 109, 0},
    {SDL_SCANCODE_KP_PERIOD, 110, kVkDelete},
    {SDL_SCANCODE_KP_DIVIDE, 111, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144, 0},
    {SDL_SCANCODE_SCROLLLOCK, 145, 0},
    {SDL_SCANCODE_SEMICOLON, 186, 0},
    {SDL_SCANCODE_EQUALS, 187, 0},
    {SDL_SCANCODE_COMMA, 188, 0},
    {SDL_SCANCODE_MINUS, 189, 0},
    {SDL_SCANCODE_PERIOD, 190, 0},
    {SDL_SCANCODE_SLASH, 191, 0},
    {SDL_SCANCODE_GRAVE, 192, 0},
    {SDL_SCANCODE_LEFTBRACKET, 219, 0},
    {SDL_SCANCODE_BACKSLASH, 220, 0},
    {SDL_SCANCODE_RIGHTBRACKET, 221, 0},
    {SDL_SCANCODE_APOSTROPHE, 222, 0},
    {SDL_SCANCODE_NONUSBACKSLASH, 226, 0},
};

// What a key types on the US layout, unshifted and shifted.
struct KS_US_CHARACTER {
    int virtualKey;
    char plain;
    char shifted;
};

constexpr KS_US_CHARACTER kUsCharacters[] = {
    {kVkTab, '\t', '\t'}, {kVkSpace, ' ', ' '}, {'0', '0', ')'},  {'1', '1', '!'},  {'2', '2', '@'},
    {'3', '3', '#'},      {'4', '4', '$'},      {'5', '5', '%'},  {'6', '6', '^'},  {'7', '7', '&'},
    {'8', '8', '*'},      {'9', '9', '('},      {96, '0', '0'},   {97, '1', '1'},   {98, '2', '2'},
    {99, '3', '3'},       {100, '4', '4'},      {101, '5', '5'},  {102, '6', '6'},  {103, '7', '7'},
    {104, '8', '8'},      {105, '9', '9'},      {106, '*', '*'},  {107, '+', '+'},  {109, '-', '-'},
    {110, '.', '.'},      {111, '/', '/'},      {186, ';', ':'},  {187, '=', '+'},  {188, ',', '<'},
    {189, '-', '_'},      {190, '.', '>'},      {191, '/', '?'},  {192, '`', '~'},  {219, '[', '{'},
    {220, '\\', '|'},     {221, ']', '}'},      {222, '\'', '"'}, {226, '\\', '|'},
};

const KS_US_CHARACTER* FindUsCharacter(int virtualKey)
{
    for (const KS_US_CHARACTER& row : kUsCharacters) {
        if (row.virtualKey == virtualKey)
            return &row;
    }
    return nullptr;
}

bool IsHeld(const uint8_t keyState[256], int virtualKey)
{
    return (keyState[virtualKey] & 0x80) != 0;
}

// Simple case pairs of the alphabets a keyboard layout puts on the letter keys: Latin,
// Latin-1, Greek and Cyrillic. Characters without a pair come back unchanged.
char32_t ToUpperLetter(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

char32_t ToLowerLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

bool HasCase(char32_t c)
{
    return ToUpperLetter(c) != c || ToLowerLetter(c) != c;
}

// Control held without alt: letters and the bracket keys give the ASCII control codes.
char32_t ControlCharacterOf(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char32_t>(virtualKey - 'A' + 1);
    switch (virtualKey) {
    case 219:
        return 0x1B;
    case 220:
        return 0x1C;
    case 221:
        return 0x1D;
    case kVkSpace:
        return U' ';
    default:
        return 0;
    }
}

} // namespace

int VirtualKeyFromSdlKey(int scancode, int keycode, bool numLock)
{
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return keycode - SDLK_a + 'A';
    for (const KS_KEY_ROW& row : kKeyTable) {
        if (row.scancode != scancode)
            continue;
        if (!numLock && row.virtualKeyNumLockOff != 0)
            return row.virtualKeyNumLockOff;
        return row.virtualKey;
    }
    return 0;
}

KS_SCANCODE_SET SdlScancodesOfVirtualKey(int virtualKey)
{
    KS_SCANCODE_SET set;
    auto add = [&set](int scancode) {
        if (set.count < static_cast<int>(std::size(set.codes)))
            set.codes[set.count++] = scancode;
    };
    switch (virtualKey) {
    case kVkLShift:
        add(SDL_SCANCODE_LSHIFT);
        return set;
    case kVkRShift:
        add(SDL_SCANCODE_RSHIFT);
        return set;
    case kVkLControl:
        add(SDL_SCANCODE_LCTRL);
        return set;
    case kVkRControl:
        add(SDL_SCANCODE_RCTRL);
        return set;
    case kVkLMenu:
        add(SDL_SCANCODE_LALT);
        return set;
    case kVkRMenu:
        add(SDL_SCANCODE_RALT);
        return set;
    default:
        break;
    }
    for (const KS_KEY_ROW& row : kKeyTable) {
        if (row.virtualKey == virtualKey)
            add(row.scancode);
    }
    return set;
}

bool IsNonCharacterKey(int virtualKey)
{
    switch (virtualKey) {
    case kVkBack:
    case kVkReturn:
    case kVkShift:
    case kVkControl:
    case kVkMenu:
    case kVkCapital:
    case kVkEscape:
    case kVkEnd:
    case kVkHome:
    case kVkLeft:
    case kVkUp:
    case kVkRight:
    case kVkDown:
    case kVkInsert:
    case kVkDelete:
        return true;
    default:
        return false;
    }
}

char32_t CharacterOfVirtualKey(int virtualKey, const uint8_t keyState[256],
                               char32_t layoutCharacter)
{
    if (virtualKey < 0 || virtualKey > 255 || IsNonCharacterKey(virtualKey))
        return 0;

    const bool shift =
        IsHeld(keyState, kVkShift) || IsHeld(keyState, kVkLShift) || IsHeld(keyState, kVkRShift);
    const bool control = IsHeld(keyState, kVkControl) || IsHeld(keyState, kVkLControl) ||
                         IsHeld(keyState, kVkRControl);
    const bool alt =
        IsHeld(keyState, kVkMenu) || IsHeld(keyState, kVkLMenu) || IsHeld(keyState, kVkRMenu);
    const bool capsToggled = (keyState[kVkCapital] & 0x01) != 0;

    // Control with alt is AltGr, whose characters the layout tables here do not know.
    if (control)
        return alt ? 0 : ControlCharacterOf(virtualKey);

    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        const char32_t letter = HasCase(layoutCharacter)
                                    ? layoutCharacter
                                    : static_cast<char32_t>(virtualKey - 'A' + 'a');
        return shift != capsToggled ? ToUpperLetter(letter) : ToLowerLetter(letter);
    }

    const KS_US_CHARACTER* us = FindUsCharacter(virtualKey);
    if (us == nullptr)
        return 0;
    if (shift)
        return static_cast<char32_t>(us->shifted);
    const bool onNumpad = virtualKey >= kVkNumpad0 && virtualKey <= 111;
    if (layoutCharacter != 0 && !onNumpad)
        return layoutCharacter;
    return static_cast<char32_t>(us->plain);
}

} // namespace KAV
