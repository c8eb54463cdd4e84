#include "engine/core/FormatWide.h"

#include <gtest/gtest.h>

#include <string>

namespace KAV {
namespace {

// Formats into a generous buffer and returns the text; the result code goes
// to *result.
template <typename... Args>
std::wstring Format(int* result, const wchar_t* format, const Args&... args)
{
    wchar_t buffer[256];
    *result = FormatWide(buffer, 256, format, args...);
    return buffer;
}

TEST(FormatWideTest, CapacityCutsAndReportsMinusOne)
{
    wchar_t buffer[8] = L"zzzzzzz";
    EXPECT_EQ(FormatWide(buffer, 4, L"abcdef"), -1);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(FormatWide(buffer, 4, L"abc"), 3);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(FormatWide(buffer, 4, L"%s", L"abcdef"), -1);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(FormatWide(buffer, 1, L"abc"), -1);
    EXPECT_EQ(std::wstring(buffer), L"");
    // A huge width stops at the capacity instead of running on.
    EXPECT_EQ(FormatWide(buffer, 8, L"%999999999999d", 1), -1);
    EXPECT_EQ(std::wstring(buffer), L"       ");
}

TEST(FormatWideTest, NothingToDoGivesZero)
{
    wchar_t buffer[4] = L"zzz";
    EXPECT_EQ(FormatWide(buffer, 0, L"abc"), 0);
    EXPECT_EQ(buffer[0], L'z'); // capacity 0: the buffer is not touched
    EXPECT_EQ(FormatWide(buffer, 4, static_cast<const wchar_t*>(nullptr)), 0);
}

TEST(FormatWideTest, Integers)
{
    int result = 0;
    EXPECT_EQ(Format(&result, L"%05d", 42), L"00042");
    EXPECT_EQ(result, 5);
    EXPECT_EQ(Format(&result, L"[%4i]", 42), L"[  42]");
    EXPECT_EQ(Format(&result, L"%ld %d", 7L, 123456), L"7 123456");
    EXPECT_EQ(Format(&result, L"%d", -42), L"-42");
    EXPECT_EQ(Format(&result, L"%05d", -42), L"-0042");
    EXPECT_EQ(Format(&result, L"%5d", -42), L"  -42");
    EXPECT_EQ(Format(&result, L"%d", INT32_MIN), L"-2147483648");
    EXPECT_EQ(Format(&result, L"%u", 4000000000u), L"4000000000");
    EXPECT_EQ(Format(&result, L"%u", -1), L"4294967295");
    EXPECT_EQ(Format(&result, L"%03u", 7), L"007");
}

TEST(FormatWideTest, TextsAndPercents)
{
    int result = 0;
    EXPECT_EQ(Format(&result, L"%5s", L"ab"), L"   ab");
    EXPECT_EQ(Format(&result, L"%s=%s", std::wstring(L"key"), L"v"), L"key=v");
    EXPECT_EQ(Format(&result, L"100%%"), L"100%");
    EXPECT_EQ(Format(&result, L"%q%5x"), L"qx"); // unknown letters are copied without the "%"
    EXPECT_EQ(result, 2);
}

TEST(FormatWideTest, NullTextEndsWithZero)
{
    int result = 1;
    const wchar_t* none = nullptr;
    EXPECT_EQ(Format(&result, L"ab%scd", none), L"ab");
    EXPECT_EQ(result, 0);
}

TEST(FormatWideTest, Floats)
{
    int result = 0;
    EXPECT_EQ(Format(&result, L"%.2f", 3.14159), L"3.14");
    EXPECT_EQ(Format(&result, L"%06.1lf|", 2.5f), L"0002.5|");
    // The largest double has 309 integer digits and still comes out whole.
    std::wstring big(400, L'z');
    EXPECT_EQ(FormatWide(big.data(), big.size(), L"%f", 1e308), 316);
    EXPECT_EQ(big.substr(0, 5), L"10000");
    EXPECT_EQ(big.substr(309, 8), std::wstring(L".000000\0", 8));
    wchar_t small[4];
    EXPECT_EQ(FormatWide(small, 4, L"%f", 1.5), -1);
    EXPECT_EQ(std::wstring(small), L"1.5");
}

// Format strings come from data: a conversion that finds no argument, or one
// of another kind, must come out literally instead of reading garbage.
TEST(FormatWideTest, MismatchedOrMissingArgumentsAreWrittenLiterally)
{
    int result = 0;
    EXPECT_EQ(Format(&result, L"%d"), L"%d");
    EXPECT_EQ(Format(&result, L"%05d and %s", 1), L"00001 and %s");
    EXPECT_EQ(Format(&result, L"%d", L"text"), L"%d");
    EXPECT_EQ(Format(&result, L"%s", 5), L"%s");
    EXPECT_EQ(Format(&result, L"%f", 5), L"%f");
    EXPECT_EQ(Format(&result, L"%d", 2.5), L"%d");
    // Each conversion takes the next argument even when it is refused.
    EXPECT_EQ(Format(&result, L"%s %d", 1, 2), L"%s 2");
    // A format ending inside a conversion keeps its tail.
    EXPECT_EQ(Format(&result, L"50%"), L"50%");
    EXPECT_EQ(Format(&result, L"50%0"), L"50%0");
    EXPECT_EQ(result, 4);
    // Far too long "f" conversions never reach the platform formatter.
    EXPECT_EQ(Format(&result, L"%.500f", 1.0), L"%.500f");
}

TEST(FormatWideBufferTest, AcceptsOnlyOneFloatConversion)
{
    wchar_t buffer[64];
    EXPECT_EQ(FormatWideBuffer(buffer, 64, L"%5.1f", 2.25), 5);
    EXPECT_EQ(std::wstring(buffer), L"  2.2");
    EXPECT_EQ(FormatWideBuffer(buffer, 64, L"%s", 1.0), -1);
    EXPECT_EQ(FormatWideBuffer(buffer, 64, L"%f%n", 1.0), -1);
    EXPECT_EQ(FormatWideBuffer(buffer, 64, L"x%f", 1.0), -1);
    EXPECT_EQ(FormatWideBuffer(buffer, 64, L"", 1.0), -1);
    EXPECT_EQ(FormatWideBuffer(buffer, 64, L"%-5f", 1.0), -1);
}

} // namespace
} // namespace KAV
