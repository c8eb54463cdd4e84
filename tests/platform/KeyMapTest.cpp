#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/platform/KeyMap.h"

// The SDL scancodes below are USB HID usage ids; a key without a character has the keycode
// scancode | (1 << 30), which is what SDL reports for it.
namespace KAV {
namespace {

constexpr int kNoCharacter = 1 << 30;

struct KS_KEY_CASE {
    int scancode;
    int keycode; // 0: the non-character keycode of the scancode
    bool numLock;
    int expected;
};

TEST(KeyMap, SdlKeysBecomeWindowsVirtualKeys)
{
    const KS_KEY_CASE cases[] = {
        {4, 'a', true, 65},    {29, 'z', true, 90},  {20, 'a', true, 65}, // AZERTY: the letter
                                                                          // follows the layout, not
                                                                          // the position
        {4, 0x444, true, 65}, // Cyrillic layout: a non-Latin letter keeps its position
        {30, '1', true, 49},   {39, '0', true, 48},  {30, '&', true, 49}, // AZERTY digit row
        {58, 0, true, 112},    {69, 0, true, 123},   {42, '\b', true, 8},   {43, '\t', true, 9},
        {40, '\r', true, 13},  {88, 0, true, 13},    {41, 27, true, 27},    {44, ' ', true, 32},
        {57, 0, true, 20},     {225, 0, true, 16},   {229, 0, true, 16},    {224, 0, true, 17},
        {228, 0, true, 17},    {226, 0, true, 18},   {230, 0, true, 18},    {75, 0, true, 33},
        {78, 0, true, 34},     {77, 0, true, 35},    {74, 0, true, 36},     {80, 0, true, 37},
        {82, 0, true, 38},     {79, 0, true, 39},    {81, 0, true, 40},     {73, 0, true, 45},
        {76, 127, true, 46},   {98, 0, true, 96},    {89, 0, true, 97},     {97, 0, true, 105},
        {98, 0, false, 45},    {89, 0, false, 35},   {93, 0, false, 12},    {99, 0, false, 46},
        {85, 0, false, 106}, // keypad operators do not depend on num lock
        {51, ';', true, 186},  {46, '=', true, 187}, {54, ',', true, 188},  {45, '-', true, 189},
        {55, '.', true, 190},  {56, '/', true, 191}, {53, '`', true, 192},  {47, '[', true, 219},
        {49, '\\', true, 220}, {48, ']', true, 221}, {52, '\'', true, 222}, {0, 0, true, 0},
        {104, 0, true, 0}, // unknown, F13
    };
    for (const KS_KEY_CASE& c : cases) {
        const int keycode = c.keycode != 0 ? c.keycode : (c.scancode | kNoCharacter);
        EXPECT_EQ(VirtualKeyFromSdlKey(c.scancode, keycode, c.numLock), c.expected)
            << "scancode " << c.scancode << " num lock " << c.numLock;
    }
}

TEST(KeyMap, VirtualKeysMapBackToTheirScancodes)
{
    const KS_SCANCODE_SET shift = SdlScancodesOfVirtualKey(16);
    ASSERT_EQ(shift.count, 2);
    EXPECT_EQ(shift.codes[0], 225);
    EXPECT_EQ(shift.codes[1], 229);
    const KS_SCANCODE_SET leftShift = SdlScancodesOfVirtualKey(160);
    ASSERT_EQ(leftShift.count, 1);
    EXPECT_EQ(leftShift.codes[0], 225);
    EXPECT_EQ(SdlScancodesOfVirtualKey(13).count, 2);
    EXPECT_EQ(SdlScancodesOfVirtualKey(35).count, 1); // the end key, not numpad 1
    EXPECT_EQ(SdlScancodesOfVirtualKey(0).count, 0);
    EXPECT_EQ(SdlScancodesOfVirtualKey(255).count, 0);

    // Every scancode found for a code reports that code again (sided modifiers aside).
    for (int virtualKey = 1; virtualKey < 256; ++virtualKey) {
        if (virtualKey >= 160 && virtualKey <= 165)
            continue;
        const KS_SCANCODE_SET set = SdlScancodesOfVirtualKey(virtualKey);
        for (int i = 0; i < set.count; ++i) {
            EXPECT_EQ(VirtualKeyFromSdlKey(set.codes[i], set.codes[i] | kNoCharacter, true),
                      virtualKey);
        }
    }
}

struct KS_CHARACTER_CASE {
    const char* what;
    int virtualKey;
    uint8_t shift;     // entry 16
    uint8_t capsEntry; // entry 20
    char32_t layout;
    char32_t expected;
};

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
        uint8_t state[256] = {};
        state[16] = c.shift;
        state[20] = c.capsEntry;
        EXPECT_EQ(CharacterOfVirtualKey(c.virtualKey, state, c.layout), c.expected) << c.what;
    }
}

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
    state[161] = 0x80; // right shift only
    EXPECT_EQ(CharacterOfVirtualKey('B', state, 0), U'B');

    std::memset(state, 0, sizeof state);
    state[17] = 0x80;
    EXPECT_EQ(CharacterOfVirtualKey('A', state, 0), 1u);    // Ctrl+A
    EXPECT_EQ(CharacterOfVirtualKey(219, state, 0), 0x1Bu); // Ctrl+[
    EXPECT_EQ(CharacterOfVirtualKey('1', state, 0), 0u);
    state[18] = 0x80; // with alt: AltGr, unknown here
    EXPECT_EQ(CharacterOfVirtualKey('A', state, 0), 0u);
}

} // namespace
} // namespace KAV
