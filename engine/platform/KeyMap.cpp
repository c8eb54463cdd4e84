/*
 * Translates between key positions, Windows virtual-key codes and typed characters. One table
 * serves both directions: VirtualKeyFromKeyPosition searches it by position, and
 * KeyPositionsOfVirtualKey collects the rows that report a code. CharacterOfVirtualKey starts from
 * a code and a 256-entry key state, and goes through the control codes, then the letter case
 * helpers, then the US character table. The functions keep no state between calls, so they can be
 * called in any order.
 */
#include "engine/platform/KeyMap.h"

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

// Each position has one row, while a code may stand in several: 13, 16, 17 and 18 each appear
// twice. A new key needs one row here to work in both directions.
struct KS_KEY_ROW {
    KeyPosition position;
    int virtualKey;           // with num lock on (and for every key off the numpad)
    int virtualKeyNumLockOff; // 0: the same as virtualKey
};

// The one table from key positions to Windows virtual-key codes.
constexpr KS_KEY_ROW kKeyTable[] = {
    {KeyPosition::A, 'A', 0},
    {KeyPosition::B, 'B', 0},
    {KeyPosition::C, 'C', 0},
    {KeyPosition::D, 'D', 0},
    {KeyPosition::E, 'E', 0},
    {KeyPosition::F, 'F', 0},
    {KeyPosition::G, 'G', 0},
    {KeyPosition::H, 'H', 0},
    {KeyPosition::I, 'I', 0},
    {KeyPosition::J, 'J', 0},
    {KeyPosition::K, 'K', 0},
    {KeyPosition::L, 'L', 0},
    {KeyPosition::M, 'M', 0},
    {KeyPosition::N, 'N', 0},
    {KeyPosition::O, 'O', 0},
    {KeyPosition::P, 'P', 0},
    {KeyPosition::Q, 'Q', 0},
    {KeyPosition::R, 'R', 0},
    {KeyPosition::S, 'S', 0},
    {KeyPosition::T, 'T', 0},
    {KeyPosition::U, 'U', 0},
    {KeyPosition::V, 'V', 0},
    {KeyPosition::W, 'W', 0},
    {KeyPosition::X, 'X', 0},
    {KeyPosition::Y, 'Y', 0},
    {KeyPosition::Z, 'Z', 0},
    {KeyPosition::Digit0, '0', 0},
    {KeyPosition::Digit1, '1', 0},
    {KeyPosition::Digit2, '2', 0},
    {KeyPosition::Digit3, '3', 0},
    {KeyPosition::Digit4, '4', 0},
    {KeyPosition::Digit5, '5', 0},
    {KeyPosition::Digit6, '6', 0},
    {KeyPosition::Digit7, '7', 0},
    {KeyPosition::Digit8, '8', 0},
    {KeyPosition::Digit9, '9', 0},
    {KeyPosition::F1, 112, 0},
    {KeyPosition::F2, 113, 0},
    {KeyPosition::F3, 114, 0},
    {KeyPosition::F4, 115, 0},
    {KeyPosition::F5, 116, 0},
    {KeyPosition::F6, 117, 0},
    {KeyPosition::F7, 118, 0},
    {KeyPosition::F8, 119, 0},
    {KeyPosition::F9, 120, 0},
    {KeyPosition::F10, 121, 0},
    {KeyPosition::F11, 122, 0},
    {KeyPosition::F12, 123, 0},
    {KeyPosition::Backspace, kVkBack, 0},
    {KeyPosition::Tab, kVkTab, 0},
    {KeyPosition::Return, kVkReturn, 0},
    {KeyPosition::KeypadEnter, kVkReturn, 0},
    {KeyPosition::LeftShift, kVkShift, 0},
    {KeyPosition::RightShift, kVkShift, 0},
    {KeyPosition::LeftControl, kVkControl, 0},
    {KeyPosition::RightControl, kVkControl, 0},
    {KeyPosition::LeftAlt, kVkMenu, 0},
    {KeyPosition::RightAlt, kVkMenu, 0},
    {KeyPosition::Pause, 19, 0},
    {KeyPosition::CapsLock, kVkCapital, 0},
    {KeyPosition::Escape, kVkEscape, 0},
    {KeyPosition::Space, kVkSpace, 0},
    {KeyPosition::PageUp, kVkPrior, 0},
    {KeyPosition::PageDown, kVkNext, 0},
    {KeyPosition::End, kVkEnd, 0},
    {KeyPosition::Home, kVkHome, 0},
    {KeyPosition::Left, kVkLeft, 0},
    {KeyPosition::Up, kVkUp, 0},
    {KeyPosition::Right, kVkRight, 0},
    {KeyPosition::Down, kVkDown, 0},
    {KeyPosition::PrintScreen, 44, 0},
    {KeyPosition::Insert, kVkInsert, 0},
    {KeyPosition::Delete, kVkDelete, 0},
    {KeyPosition::LeftGui, 91, 0},
    {KeyPosition::RightGui, 92, 0},
    {KeyPosition::Application, 93, 0},
    {KeyPosition::Keypad0, 96, kVkInsert},
    {KeyPosition::Keypad1, 97, kVkEnd},
    {KeyPosition::Keypad2, 98, kVkDown},
    {KeyPosition::Keypad3, 99, kVkNext},
    {KeyPosition::Keypad4, 100, kVkLeft},
    {KeyPosition::Keypad5, 101, kVkClear},
    {KeyPosition::Keypad6, 102, kVkRight},
    {KeyPosition::Keypad7, 103, kVkHome},
    {KeyPosition::Keypad8, 104, kVkUp},
    {KeyPosition::Keypad9, 105, kVkPrior},
    {KeyPosition::KeypadMultiply, 106, 0},
    {KeyPosition::KeypadPlus, 107, 0},
    {KeyPosition::KeypadMinus, 109, 0},
    {KeyPosition::KeypadPeriod, 110, kVkDelete},
    {KeyPosition::KeypadDivide, 111, 0},
    {KeyPosition::NumLock, 144, 0},
    {KeyPosition::ScrollLock, 145, 0},
    {KeyPosition::Semicolon, 186, 0},
    {KeyPosition::Equals, 187, 0},
    {KeyPosition::Comma, 188, 0},
    {KeyPosition::Minus, 189, 0},
    {KeyPosition::Period, 190, 0},
    {KeyPosition::Slash, 191, 0},
    {KeyPosition::Grave, 192, 0},
    {KeyPosition::LeftBracket, 219, 0},
    {KeyPosition::Backslash, 220, 0},
    {KeyPosition::RightBracket, 221, 0},
    {KeyPosition::Apostrophe, 222, 0},
    {KeyPosition::NonUsBackslash, 226, 0},
};

// What a key types on the US layout, unshifted and shifted.
struct KS_US_CHARACTER {
    int virtualKey;
    char plain;
    char shifted;
};

// Letters have no row because CharacterOfVirtualKey handles them before it looks here. A code
// without a row types nothing. Numpad keys hold the same character twice, so shift does not change
// them.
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

// The index is not checked, so the code must be 0 to 255; the callers here pass only named
// constants.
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
    // 0xF7 is the division sign, which sits among the letters but has no case. 0xFF stays out of
    // the range because its capital is not 0x20 below it.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    // 0x3C2 is the final sigma; taking 0x20 from it would give 0x3A2, which is not a letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    // This Cyrillic block lies 0x50 above its capitals, not 0x20: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

char32_t ToLowerLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    // Mirrors the ranges of ToUpperLetter, so a change to one function needs the same change in
    // the other. The gap here is 0xD7, the multiplication sign.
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

// A character has case when either conversion changes it. Digits, punctuation and 0 give false,
// which is how an unknown layout character is turned away in CharacterOfVirtualKey.
bool HasCase(char32_t c)
{
    return ToUpperLetter(c) != c || ToLowerLetter(c) != c;
}

// Control held without alt: letters and the bracket keys give the ASCII control codes.
char32_t ControlCharacterOf(int virtualKey)
{
    // Counts from 1, so control with C gives 67 - 65 + 1 = 3.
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
    // Digits and the remaining keys type nothing with control held.
    default:
        return 0;
    }
}

} // namespace

int VirtualKeyFromKeyPosition(KeyPosition position, char32_t layoutCharacter, bool numLock)
{
    // Must come before the table search, or letters would stay at their US places. On a layout
    // that puts 'a' on the key at position Q, this returns 65 ('A') where the table would give
    // 'Q'.
    if (layoutCharacter >= U'a' && layoutCharacter <= U'z')
        return static_cast<int>(layoutCharacter - U'a') + 'A';
    for (const KS_KEY_ROW& row : kKeyTable) {
        if (row.position != position)
            continue;
        // With num lock off, Keypad7 reports 36 (home) instead of 103. KeypadMultiply has 0 in
        // this column and keeps 106 either way.
        if (!numLock && row.virtualKeyNumLockOff != 0)
            return row.virtualKeyNumLockOff;
        return row.virtualKey;
    }
    return 0;
}

KS_KEY_POSITION_SET KeyPositionsOfVirtualKey(int virtualKey)
{
    KS_KEY_POSITION_SET set;
    // Positions beyond the array's four places are dropped. The table now gives at most two for
    // one code, so a code shared by more than four keys would need a larger array.
    auto add = [&set](KeyPosition position) {
        if (set.count < static_cast<int>(std::size(set.positions)))
            set.positions[set.count++] = position;
    };
    // The one-sided codes 160 to 165 are in no table row, since both sides report the shared code
    // there, so they are answered here.
    switch (virtualKey) {
    case kVkLShift:
        add(KeyPosition::LeftShift);
        return set;
    case kVkRShift:
        add(KeyPosition::RightShift);
        return set;
    case kVkLControl:
        add(KeyPosition::LeftControl);
        return set;
    case kVkRControl:
        add(KeyPosition::RightControl);
        return set;
    case kVkLMenu:
        add(KeyPosition::LeftAlt);
        return set;
    case kVkRMenu:
        add(KeyPosition::RightAlt);
        return set;
    default:
        break;
    }
    // Only the num lock on column is compared: 36 gives Home but not Keypad7, and 12 gives an
    // empty set. The layout plays no part, so 'A' always gives position A.
    for (const KS_KEY_ROW& row : kKeyTable) {
        if (row.virtualKey == virtualKey)
            add(row.position);
    }
    return set;
}

// Lists only the shared modifier codes. The one-sided codes 160 to 165, like page up and page
// down, still type nothing because they have no row in kUsCharacters.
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
    // This comes before the control test, so control with enter, backspace or escape also gives 0.
    if (virtualKey < 0 || virtualKey > 255 || IsNonCharacterKey(virtualKey))
        return 0;

    // Shift, control and alt each count as held when the shared entry or a one-sided entry is set,
    // so a caller may fill in either kind.
    const bool shift =
        IsHeld(keyState, kVkShift) || IsHeld(keyState, kVkLShift) || IsHeld(keyState, kVkRShift);
    const bool control = IsHeld(keyState, kVkControl) || IsHeld(keyState, kVkLControl) ||
                         IsHeld(keyState, kVkRControl);
    const bool alt =
        IsHeld(keyState, kVkMenu) || IsHeld(keyState, kVkLMenu) || IsHeld(keyState, kVkRMenu);
    // Only the toggle bit counts; whether caps lock is being held down makes no difference.
    const bool capsToggled = (keyState[kVkCapital] & 0x01) != 0;

    // Control with alt is AltGr, whose characters the layout tables here do not know.
    if (control)
        return alt ? 0 : ControlCharacterOf(virtualKey);

    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // A layout letter is used only if it has case, so a Cyrillic layout types its own letters.
        // With 0 or a character without case, the code itself gives the letter: 65 becomes 'a'.
        const char32_t letter = HasCase(layoutCharacter)
                                    ? layoutCharacter
                                    : static_cast<char32_t>(virtualKey - 'A' + 'a');
        // Shift and caps lock cancel each other: with both on, 'q' stays 'q'. The letter is
        // converted in either case, so it does not matter which case the layout character came in.
        return shift != capsToggled ? ToUpperLetter(letter) : ToLowerLetter(letter);
    }

    // From here on caps lock has no effect. A key without a US row types nothing, even if the
    // layout gives it a character.
    const KS_US_CHARACTER* us = FindUsCharacter(virtualKey);
    if (us == nullptr)
        return 0;
    // layoutCharacter is the unshifted character only, so it cannot answer for shift and must be
    // tested after it.
    if (shift)
        return static_cast<char32_t>(us->shifted);
    // The codes from 96 to 111 keep their table character whatever the layout says.
    const bool onNumpad = virtualKey >= kVkNumpad0 && virtualKey <= 111;
    if (layoutCharacter != 0 && !onNumpad)
        return layoutCharacter;
    return static_cast<char32_t>(us->plain);
}

} // namespace KAV
