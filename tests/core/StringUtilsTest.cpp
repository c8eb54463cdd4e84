/*
 * Fixes the edge cases of small text helpers: splitting, conversion between text and numbers,
 * integer pairs, clock times and lookups by name. The tests pass literal input to free functions
 * and share no state, so they can run in any order. Where a function writes through a reference,
 * the target starts with a different value, so that a failed parse which clears it can be told
 * from one that leaves it alone.
 */
#include "engine/core/StringUtils.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace KAV {
namespace {

using Parts = std::deque<std::string>;

TEST(SplitStringTest, DroppedSeparatorsKeepEmptyInnerPartsButNoTrailingOne)
{
    // The first argument tells whether separators are dropped. Two in a row enclose an empty part,
    // which is kept so that later parts hold their position.
    EXPECT_EQ(SplitString(true, "a||b", '|'), (Parts{"a", "", "b"}));
    EXPECT_EQ(SplitString(true, "a|", '|'), (Parts{"a"}));
    EXPECT_EQ(SplitString(true, "|a", '|'), (Parts{"", "a"}));
    EXPECT_EQ(SplitString(true, "", '|'), Parts{});
    EXPECT_EQ(SplitString(true, "abc", '|'), (Parts{"abc"}));
}

TEST(SplitStringTest, KeptSeparatorsEndEveryPartButTheRemainder)
{
    EXPECT_EQ(SplitString(false, "x/y/z", '/'), (Parts{"x/", "y/", "z"}));
    // The text ends with a separator, so nothing remains and no empty part is added.
    EXPECT_EQ(SplitString(false, "x/y/", '/'), (Parts{"x/", "y/"}));
}

TEST(SplitStringTest, IntoAppendsToTheGivenList)
{
    Parts parts{"first"};
    // The list is not cleared first, so a caller can collect several texts in one list.
    SplitStringInto(true, "a b", ' ', parts);
    EXPECT_EQ(parts, (Parts{"first", "a", "b"}));
}

TEST(SplitStringTest, BySubstring)
{
    // Four colons in a row are two separators with an empty part between them; the pair at the end
    // adds nothing.
    EXPECT_EQ(SplitStringBySubstring(true, "a::b::::c::", "::"), (Parts{"a", "b", "", "c"}));
    EXPECT_EQ(SplitStringBySubstring(false, "a::b", "::"), (Parts{"a::", "b"}));
    // An empty separator must not loop forever.
    EXPECT_EQ(SplitStringBySubstring(true, "abc", ""), (Parts{"abc"}));
}

TEST(NumberTextTest, ToText)
{
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(UIntToString(4294967295u), "4294967295");
    EXPECT_EQ(FloatToString(0.5f), "0.5");
    // Six significant digits are kept, so 1234567 is rounded and does not survive a round trip
    // through text.
    EXPECT_EQ(FloatToString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(FloatToString(3.0f), "3");
    EXPECT_EQ(BoolToString(true), "1");
    EXPECT_EQ(BoolToString(false), "0");
    EXPECT_EQ(IntToWString(-7), L"-7");
    EXPECT_EQ(UIntToWString(3000000000u), L"3000000000");
}

TEST(NumberTextTest, ParseStopsAtTheFirstForeignCharacterAndFailsToZero)
{
    struct Case {
        std::string text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"12abc", true, 12}, {"  7", true, 7}, {"12 5", true, 12},        {"-3", true, -3},
        {"abc", false, 0},   {"", false, 0},   {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        // Neither zero nor an expected result, so a failed parse is seen to write 0 rather than
        // leave the old value.
        int32_t value = 123;
        EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float f = 1.0f;
    EXPECT_TRUE(ParseFloat("2.5x", f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_FALSE(ParseFloat("x", f));
    EXPECT_EQ(f, 0.0f);
    uint32_t u = 1;
    // Above INT32_MAX, so the value must not pass through a signed 32-bit parse.
    EXPECT_TRUE(ParseUInt("4000000000", u));
    EXPECT_EQ(u, 4000000000u);
}

TEST(NumberTextTest, BoolAndHexAndAtoi)
{
    EXPECT_TRUE(StringToBool("true"));
    EXPECT_FALSE(StringToBool("false"));
    EXPECT_FALSE(StringToBool("True"));
    // Other than the exact word true, a number that is not zero counts as true.
    EXPECT_TRUE(StringToBool("2"));
    EXPECT_FALSE(StringToBool("0"));
    // The data files' flags look at the first character only.
    for (const char* yes : {"1", "true", "T", "yes", "Y"})
        EXPECT_TRUE(FlagFromText(yes)) << yes;
    for (const char* no : {"0", "false", "no", "", " true"})
        EXPECT_FALSE(FlagFromText(no)) << no;
    // A null pointer is accepted and reads as false, so callers may pass a missing value straight
    // on.
    EXPECT_FALSE(FlagFromText(nullptr));
    EXPECT_EQ(StringToInt("x"), 0);
    // Eight digits fill all 32 bits, so the highest bit must survive.
    EXPECT_EQ(HexStringToUInt("ff00ff00"), 0xff00ff00u);
    EXPECT_EQ(HexStringToUInt("zz"), 0u);
    EXPECT_EQ(AsciiToInt(" -12px"), -12);
    // Clamps to the largest value, whereas ParseInt fails and gives 0 for the same text.
    EXPECT_EQ(AsciiToInt("99999999999"), INT32_MAX);
    EXPECT_EQ(AsciiToInt(""), 0);
    EXPECT_FLOAT_EQ(AsciiToFloat("1.5e1"), 15.0f);
}

TEST(TextHelpersTest, BackslashesAndNoLocale)
{
    std::string path = "data\\share\\a.xml";
    ReplaceBackslashes(path);
    EXPECT_EQ(path, "data/share/a.xml");
    EXPECT_EQ(MakeNoLocaleString(), "no locale");
}

TEST(IntPairTest, PairsAndLists)
{
    KS_INT_PAIR pair{5, 6};
    // One number is not enough, and then the first member is left alone as well: the result is not
    // (7, 6).
    ParseIntPair("7", pair);
    EXPECT_EQ(pair.first, 5);
    EXPECT_EQ(pair.second, 6);
    // Numbers after the second are ignored.
    ParseIntPair("3 -4 9", pair);
    EXPECT_EQ(pair.first, 3);
    EXPECT_EQ(pair.second, -4);

    const std::vector<KS_INT_PAIR> list = ParseIntPairList("1 2|x|3 4");
    // The part that fails to parse keeps its place, so indexes still match the parts of the text.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].first, 1);
    EXPECT_EQ(list[0].second, 2);
    EXPECT_EQ(list[1].first, 0); // a part that is no pair stays (0, 0)
    EXPECT_EQ(list[1].second, 0);
    EXPECT_EQ(list[2].first, 3);
    EXPECT_EQ(list[2].second, 4);
}

TEST(FormatTimeTest, MinutesOrHours)
{
    // The fraction is cut, not rounded: 65 seconds are 1 minute and 5 seconds.
    EXPECT_EQ(FormatTime(65.9f), "01:05");
    EXPECT_EQ(FormatTime(0.0f), "00:00");
    // The last second before the hours appear; from 3600 on the text has three fields.
    EXPECT_EQ(FormatTime(3599.0f), "59:59");
    EXPECT_EQ(FormatTime(3725.0f), "01:02:05");
    // 245 seconds are 4 minutes and 5 seconds, and the hours may grow beyond two digits.
    EXPECT_EQ(FormatTime(123.0f * 3600 + 245), "123:04:05");
    // Out-of-range input must neither overflow nor crash.
    EXPECT_FALSE(FormatTime(1e30f).empty());
}

TEST(GameHelpersTest, HotSpotNamesAreCaseSensitive)
{
    // The position in this array is the code expected for the name.
    const char* names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                           "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int code = 0; code < 9; ++code)
        EXPECT_EQ(HotSpotFromName(names[code]), code);
    // An unknown name falls back to 4, the same code as HS_MID, so the caller cannot tell the two
    // apart.
    EXPECT_EQ(HotSpotFromName("hs_ul"), 4);
    EXPECT_EQ(HotSpotFromName(""), 4);
}

TEST(GameHelpersTest, PlatformLetters)
{
    // The first letter decides and the rest is ignored, so "OSX" and "o" give the same code.
    EXPECT_EQ(PlatformFromLetter("OSX"), 1);
    EXPECT_EQ(PlatformFromLetter("o"), 1);
    EXPECT_EQ(PlatformFromLetter("iPad"), 2);
    EXPECT_EQ(PlatformFromLetter("Android"), 3);
    // 0 is also the result for empty text.
    EXPECT_EQ(PlatformFromLetter("w"), 0);
    EXPECT_EQ(PlatformFromLetter(""), 0);
}

} // namespace
} // namespace KAV
