/*
 * Drives the key map functions with fixed tables and plain byte arrays, with no window or
 * keyboard. The first two tests go both ways between key positions and Windows virtual key
 * numbers: a position plus the layout's character and num lock gives a number, and a number gives
 * back a set of positions. The other tests turn a virtual key, a 256-entry keyboard state and the
 * layout's character into the character typed, where 0 means none. In that state the high bit of
 * an entry means held, and the low bit of entry 20 means caps lock is on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/platform/KeyMap.h"

namespace KAV {
namespace {

using P = KeyPosition;

// One row of the position table: the inputs of VirtualKeyFromKeyPosition and the number it must
// return. An expected 0 means that the position has no virtual key, as for P::None.
struct KS_KEY_CASE {
    KeyPosition position;
    char32_t layout; // what the layout puts on the key; 0 for no character
    // Matters for the keypad digits and the period: Keypad0 is 96 with num lock on and 45, the
    // insert key, with it off.
    bool numLock;
    int expected;
};

// A Latin letter from the layout decides the number, so position Q with 'a' gives 65, the code of
// A. A letter outside Latin, or a digit row key typing '&', falls back to what the position itself
// stands for. Left and right modifiers share one number here: both shifts give 16.
TEST(KeyMap, KeyPositionsBecomeWindowsVirtualKeys)
{
    const KS_KEY_CASE cases[] = {
        {P::A, 'a', true, 65}, {P::Z, 'z', true, 90}, {P::Q, 'a', true, 65}, // AZERTY: the
                                                                             // letter follows
                                                                             // the layout
        {P::A, 0x444, true, 65}, // Cyrillic layout: a non-Latin letter keeps its position
        {P::Digit1, '1', true, 49},      {P::Digit0, '0', true, 48},
        {P::Digit1, '&', true, 49}, // AZERTY digit row
        {P::F1, 0, true, 112},           {P::F12, 0, true, 123},
        {P::Backspace, '\b', true, 8},   {P::Tab, '\t', true, 9},
        {P::Return, '\r', true, 13},     {P::KeypadEnter, 0, true, 13},
        {P::Escape, 27, true, 27},       {P::Space, ' ', true, 32},
        {P::CapsLock, 0, true, 20},      {P::LeftShift, 0, true, 16},
        {P::RightShift, 0, true, 16},    {P::LeftControl, 0, true, 17},
        {P::RightControl, 0, true, 17},  {P::LeftAlt, 0, true, 18},
        {P::RightAlt, 0, true, 18},      {P::PageUp, 0, true, 33},
        {P::PageDown, 0, true, 34},      {P::End, 0, true, 35},
        {P::Home, 0, true, 36},          {P::Left, 0, true, 37},
        {P::Up, 0, true, 38},            {P::Right, 0, true, 39},
        {P::Down, 0, true, 40},          {P::Insert, 0, true, 45},
        {P::Delete, 127, true, 46},      {P::Keypad0, 0, true, 96},
        {P::Keypad1, 0, true, 97},       {P::Keypad9, 0, true, 105},
        {P::Keypad0, 0, false, 45},      {P::Keypad1, 0, false, 35},
        {P::Keypad5, 0, false, 12},      {P::KeypadPeriod, 0, false, 46},
        {P::KeypadMultiply, 0, false, 106}, // keypad operators do not depend on num lock
        {P::Semicolon, ';', true, 186},  {P::Equals, '=', true, 187},
        {P::Comma, ',', true, 188},      {P::Minus, '-', true, 189},
        {P::Period, '.', true, 190},     {P::Slash, '/', true, 191},
        {P::Grave, '`', true, 192},      {P::LeftBracket, '[', true, 219},
        {P::Backslash, '\\', true, 220}, {P::RightBracket, ']', true, 221},
        {P::Apostrophe, '\'', true, 222}, {P::None, 0, true, 0},
    };
    for (const KS_KEY_CASE& c : cases) {
        // The position is cast to int so that a failure names its row by number.
        EXPECT_EQ(VirtualKeyFromKeyPosition(c.position, c.layout, c.numLock), c.expected)
            << "position " << static_cast<int>(c.position) << " num lock " << c.numLock;
    }
}

// One number can belong to several positions, so the way back gives a set with a count. Code 16
// names both shifts, while the sided code 160 names the left one alone.
TEST(KeyMap, VirtualKeysMapBackToTheirPositions)
{
    const KS_KEY_POSITION_SET shift = KeyPositionsOfVirtualKey(16);
    // A fatal check, because the next lines read two entries of the set, which mean something only
    // if the count is 2.
    ASSERT_EQ(shift.count, 2);
    EXPECT_EQ(shift.positions[0], P::LeftShift);
    EXPECT_EQ(shift.positions[1], P::RightShift);
    const KS_KEY_POSITION_SET leftShift = KeyPositionsOfVirtualKey(160);
    ASSERT_EQ(leftShift.count, 1);
    EXPECT_EQ(leftShift.positions[0], P::LeftShift);
    // Return and the keypad's enter both report 13.
    EXPECT_EQ(KeyPositionsOfVirtualKey(13).count, 2);
    EXPECT_EQ(KeyPositionsOfVirtualKey(35).count, 1); // the end key, not numpad 1
    // Neither 0, the value for no key, nor an unassigned number such as 255 yields a position.
    EXPECT_EQ(KeyPositionsOfVirtualKey(0).count, 0);
    EXPECT_EQ(KeyPositionsOfVirtualKey(255).count, 0);

    // Every position found for a code reports that code again (sided modifiers aside).
    for (int virtualKey = 1; virtualKey < 256; ++virtualKey) {
        // Codes 160 to 165 are the sided modifiers. They cannot make the round trip, since 160
        // leads to LeftShift and LeftShift reports 16.
        if (virtualKey >= 160 && virtualKey <= 165)
            continue;
        const KS_KEY_POSITION_SET set = KeyPositionsOfVirtualKey(virtualKey);
        // Layout 0 lets the position alone decide, and num lock is on because the keypad digits
        // carry 96 to 105 only then. With it off, Keypad0 would come back as 45 and the check for
        // 96 would fail. A code without positions passes with no check made.
        for (int i = 0; i < set.count; ++i)
            EXPECT_EQ(VirtualKeyFromKeyPosition(set.positions[i], 0, true), virtualKey);
    }
}

// One row of the character table. The two state bytes are written to entries 16 and 20, and the
// other entries stay zero.
struct KS_CHARACTER_CASE {
    const char* what;
    int virtualKey;
    uint8_t shift;     // entry 16
    uint8_t capsEntry; // entry 20
    // The unshifted character that the layout puts on the key, or 0 to fall back on the US layout.
    char32_t layout;
    char32_t expected;
};

// For letters, shift and caps lock cancel each other: 'A' with 0x80 in entry 16 and 1 in entry 20
// gives 'a'. Shift counts by its high bit, so 1 is not held but 255 is; caps counts by its low
// bit, so 0x80 leaves 'q' small. Caps does not touch digits. A layout letter is raised by its own
// case pair, 0x444 to 0x424, while a shifted '&' key falls back to the US '!'.
TEST(KeyMap, CharactersFollowShiftAndCapsLikeToUnicode)
{
    const KS_CHARACTER_CASE cases[] = {
        {"plain letter", 'A', 0, 0, 0, U'a'},
        {"shift", 'A', 0x80, 0, 0, U'A'},
        {"caps", 'A', 0, 1, 0, U'A'},
        {"shift and caps cancel", 'A', 0x80, 1, 0, U'a'},
        {"a key counter is not held", 'Q', 1, 0, 0, U'q'},
        {"released this pass has the high bit", 'Q', 255, 0, 0, U'Q'},
        {"caps held but not toggled", 'Q', 0, 0x80, 0, U'q'},
        {"digit", '1', 0, 0, 0, U'1'},
        {"shifted digit", '1', 0x80, 0, 0, U'!'},
        {"caps leaves digits", '1', 0, 1, 0, U'1'},
        {"shifted zero", '0', 0x80, 0, 0, U')'},
        {"minus", 189, 0, 0, 0, U'-'},
        {"shifted minus", 189, 0x80, 0, 0, U'_'},
        {"quote", 222, 0x80, 0, 0, U'"'},
        {"grave", 192, 0, 0, 0, U'`'},
        {"numpad digit", 96, 0x80, 0, 0, U'0'},
        {"numpad divide", 111, 0, 0, 0, U'/'},
        {"space", 32, 0, 0, 0, U' '},
        {"tab", 9, 0, 0, 0, U'\t'},
        {"layout letter", 'A', 0, 0, 0x444, 0x444},
        {"layout letter shifted", 'A', 0x80, 0, 0x444, 0x424},
        {"layout letter caps", 'A', 0, 1, 0x444, 0x424},
        {"layout gives no letter", 'Q', 0, 0, U'\'', U'q'},
        {"layout digit row", '1', 0, 0, U'&', U'&'},
        {"layout digit row shifted", '1', 0x80, 0, U'&', U'!'},
        {"function key", 112, 0, 0, 0, 0},
        {"no key", 0, 0, 0, 0, 0},
        {"out of range", 300, 0, 0, 0, 0},
        {"negative", -1, 0, 0, 0, 0},
    };
    for (const KS_CHARACTER_CASE& c : cases) {
        // Cleared for each row so that no modifier carries over. The array has 256 entries, so the
        // rows with keys 300 and -1 also require that the key is range checked before it is used
        // as an index.
        uint8_t state[256] = {};
        state[16] = c.shift;
        state[20] = c.capsEntry;
        EXPECT_EQ(CharacterOfVirtualKey(c.virtualKey, state, c.layout), c.expected) << c.what;
    }
}

// These keys give 0 even though the layout offers an 'x', so the refusal comes from the key and
// not from a lack of character. Tab and space are left out of the set because they do type
// something.
TEST(KeyMap, ControlKeysTypeNothing)
{
    uint8_t state[256] = {};
    for (int virtualKey : {8, 13, 16, 17, 18, 20, 27, 35, 36, 37, 38, 39, 40, 45, 46}) {
        EXPECT_TRUE(IsNonCharacterKey(virtualKey)) << virtualKey;
        EXPECT_EQ(CharacterOfVirtualKey(virtualKey, state, U'x'), 0u) << virtualKey;
    }
    EXPECT_FALSE(IsNonCharacterKey(9));
    EXPECT_FALSE(IsNonCharacterKey(32));
}

TEST(KeyMap, ModifierSidesAndControlCombinations)
{
    uint8_t state[256] = {};
    // Entry 16 stays zero, so the capital B shows that a sided shift entry is enough by itself.
    state[161] = 0x80; // right shift only
    EXPECT_EQ(CharacterOfVirtualKey('B', state, 0), U'B');

    // Drops the right shift, leaving control as the one modifier held.
    std::memset(state, 0, sizeof state);
    state[17] = 0x80;
    // Control keeps the low five bits of the character: 'A' is 0x41 and becomes 1, '[' is 0x5B and
    // becomes 0x1B. A digit has no such control character and gives 0.
    EXPECT_EQ(CharacterOfVirtualKey('A', state, 0), 1u);    // Ctrl+A
    EXPECT_EQ(CharacterOfVirtualKey(219, state, 0), 0x1Bu); // Ctrl+[
    EXPECT_EQ(CharacterOfVirtualKey('1', state, 0), 0u);
    // Entry 17 is still set from above, so control and alt are now held together and the same 'A'
    // that gave 1 gives 0.
    state[18] = 0x80; // with alt: AltGr, unknown here
    EXPECT_EQ(CharacterOfVirtualKey('A', state, 0), 0u);
}

} // namespace
} // namespace KAV
