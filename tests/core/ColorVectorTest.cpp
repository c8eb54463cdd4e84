/*
 * Pins down how vectors and colours are read from text and how float colours are packed into 32
 * bits. Values are set beforehand, so a parse that changes nothing shows up: a colour or two-part
 * vector with too few parts keeps its old value, while a three-part vector takes the parts it
 * finds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/KS_COLOR.h"
#include "engine/core/KS_VECTOR.h"

namespace KAV {
namespace {

TEST(VectorParseTest, Vector2NeedsTwoParts)
{
    KS_VECTOR2 v{9.0f, 9.0f};
    v.Parse("3  4"); // two blanks: the second part is empty, so y reads 0
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 0.0f);
    v = {9.0f, 9.0f};
    v.Parse("5");
    EXPECT_EQ(v.x, 9.0f);
    EXPECT_EQ(v.y, 9.0f);
    v.Parse("1.5 -2");
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
}

TEST(VectorParseTest, Vector3ReadsWhatIsThere)
{
    KS_VECTOR3 v{9.0f, 9.0f, 9.0f};
    v.Parse("1 2 3");
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    v.Parse("4 5");
    EXPECT_EQ(v.x, 4.0f);
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_EQ(v.z, 3.0f);
}

TEST(ColorTest, ParseIsAlphaFirstAndNeedsFourParts)
{
    KS_COLOR color(0x12345678u);
    color.Parse("255 0 0 255");
    EXPECT_EQ(color.ToUInt32(), 0xFF0000FFu);
    EXPECT_EQ(color.Alpha(), 255);
    EXPECT_EQ(color.Blue(), 255);
    color.Parse("1 2 3");
    EXPECT_EQ(color.ToUInt32(), 0xFF0000FFu);
    color.Parse("16 32 48 64");
    EXPECT_EQ(color.ToUInt32(), 0x10203040u);
}

TEST(ColorTest, ParseHex)
{
    KS_COLOR color;
    color.ParseHex("80FF0010");
    EXPECT_EQ(color.ToUInt32(), 0x80FF0010u);
    color.ParseHex("ff");
    EXPECT_EQ(color.ToUInt32(), 0xFFu);
    // Nine digits do not fit, and the result stops at the highest value instead of wrapping round.
    color.ParseHex("123456789"); // beyond 32 bits
    EXPECT_EQ(color.ToUInt32(), 0xFFFFFFFFu);
}

// Channels are limited to 0 to 1, scaled by 255 and rounded: 0.5 gives 127.5 and becomes 0x80,
// 0.25 gives 63.75 and becomes 0x40. A NaN channel counts as 0.
TEST(ColorTest, FloatColourPacksClampedAndRounded)
{
    EXPECT_EQ((KS_COLORf{1.0f, 0.5f, 0.0f, 1.0f}.ToARGB()), 0xFFFF8000u);
    EXPECT_EQ((KS_COLORf{2.0f, -1.0f, 0.25f, 0.0f}.ToARGB()), 0x00FF0040u);
    EXPECT_EQ((KS_COLORf{std::nanf(""), 0.0f, 0.0f, 1.0f}.ToARGB()), 0xFF000000u);
}

} // namespace
} // namespace KAV
