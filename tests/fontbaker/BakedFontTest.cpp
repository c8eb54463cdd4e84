// Bakes DejaVu Sans once and checks the written description and page as the
// engine will read them.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/fontbaker/BmFontWriter.h"
#include "tools/fontbaker/FontBaker.h"
#include "tools/fontbaker/TrueTypeFont.h"

namespace fontbaker {
namespace {

// The size every baseline check is scaled from: at 32 the base must lie below row 16 and a line
// may be at most 48 pixels high.
constexpr int kPixels = 32;
constexpr int kPadding = 1;

// Filled by position from the attributes of a char element. All seven members are ints, so
// changing their order here without changing the initialiser in SetUpTestSuite would still compile
// and mix up the values.
struct Rect {
    int x, y, width, height, xoffset, yoffset, xadvance;
};

struct Page {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    // Returns the first of the four bytes of a pixel, rows running from the top. On a page 256
    // wide, x=3, y=2 gives (2 * 256 + 3) * 4 = 2060. Both coordinates must lie inside the page.
    [[nodiscard]] const unsigned char* At(int x, int y) const
    {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// The process id in the path keeps test programs running at the same time out of each other's
// files.
std::filesystem::path TestFolder(const std::string& leaf)
{
    return std::filesystem::temp_directory_path() / ("fontbaker-test-" + std::to_string(getpid())) /
           leaf;
}

// Reads in binary so the bytes arrive unchanged on any platform. A file that cannot be opened
// gives an empty string, so a caller that compares two results must also check that they hold
// something.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Bakes the test font into `folder` as sans.xml and sans.png.
void BakeInto(const std::filesystem::path& folder)
{
    std::string error;
    const std::unique_ptr<TrueTypeFont> font = TrueTypeFont::Load(FONTBAKER_TEST_FONT, error);
    // A failed ASSERT leaves only this function, not the test that called it. The caller finds out
    // when it looks for the written files.
    ASSERT_TRUE(font) << error;
    const std::optional<BakedFont> baked = BakeFont(*font, {kPixels, kPadding, ""}, error);
    ASSERT_TRUE(baked) << error;
    // The page is named without a folder, and the description repeats that name as it stands, so
    // the two files have to sit side by side.
    ASSERT_TRUE(BmFontWriter::Write(*baked, folder / "sans.xml", "sans.png", error)) << error;
}

// Bakes once for the whole suite and keeps the parsed results in static members, because baking
// and decoding for every test would repeat the same work. The tests share these members and should
// treat them as read-only.
class BakedFontFiles : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        BakeInto(TestFolder("a"));
        ASSERT_TRUE(description_.load_file((TestFolder("a") / "sans.xml").c_str()));
        const pugi::xml_node font = description_.first_child();
        // Indexes the glyphs by character code. A code listed twice would overwrite its first
        // entry, which the comparison with the count attribute can then reveal.
        for (pugi::xml_node c : font.child("chars").children()) {
            glyphs_[c.attribute("id").as_uint()] = {
                c.attribute("x").as_int(),       c.attribute("y").as_int(),
                c.attribute("width").as_int(),   c.attribute("height").as_int(),
                c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                c.attribute("xadvance").as_int()};
        }
        int channels = 0;
        // The final 4 makes the decoder deliver RGBA whatever the file holds, while channels still
        // reports the file's own number. The check for 4 below therefore proves that the PNG
        // itself carries alpha.
        unsigned char* pixels = stbi_load((TestFolder("a") / "sans.png").c_str(), &page_.width,
                                          &page_.height, &channels, 4);
        ASSERT_TRUE(pixels);
        ASSERT_EQ(channels, 4);
        // Copies the pixels so that the decoder's buffer can be freed here and the page can live
        // on in static storage.
        page_.rgba.assign(pixels,
                          pixels + static_cast<std::size_t>(page_.width) * page_.height * 4);
        stbi_image_free(pixels);
    }
    // Runs after the last test of the suite, so folder a is still there for the test that bakes a
    // second time and compares.
    static void TearDownTestSuite() { std::filesystem::remove_all(TestFolder("")); }

    // Returns a handle into description_, valid while that document stays loaded.
    static pugi::xml_node Common() { return description_.first_child().child("common"); }

    static pugi::xml_document description_;
    static std::map<unsigned, Rect> glyphs_;
    static Page page_;
};

pugi::xml_document BakedFontFiles::description_;
std::map<unsigned, Rect> BakedFontFiles::glyphs_;
Page BakedFontFiles::page_;

TEST_F(BakedFontFiles, HoldEveryCharacterTheGameNeeds)
{
    // Both ends are included: 95 printable ASCII characters, 96 from the upper half of Latin-1 and
    // 96 Cyrillic ones, 287 in all. The control codes 127 to 159 lie between the ranges and are
    // not asked for.
    const std::vector<std::pair<unsigned, unsigned>> ranges = {
        {32, 126}, {160, 255}, {0x400, 0x45F}};
    for (const auto& [first, last] : ranges) {
        for (unsigned code = first; code <= last; ++code)
            EXPECT_TRUE(glyphs_.count(code)) << "U+" << std::hex << code;
    }
    // The presence check comes before the lookup because operator[] on a map adds a zero entry for
    // a missing key, which would also change the size compared below.
    ASSERT_TRUE(glyphs_.count(' '));
    // A space may have no pixels, but it must still move the pen.
    EXPECT_GT(glyphs_[' '].xadvance, 0);
    ASSERT_TRUE(glyphs_.count('?'));
    EXPECT_GT(glyphs_['?'].width * glyphs_['?'].height, 0);
    EXPECT_EQ(description_.first_child().child("chars").attribute("count").as_uint(),
              glyphs_.size());
}

TEST_F(BakedFontFiles, DescribeTheOnePageAtItsRealSize)
{
    EXPECT_STREQ(description_.first_child().name(), "font");
    EXPECT_EQ(Common().attribute("scaleW").as_int(), page_.width);
    EXPECT_EQ(Common().attribute("scaleH").as_int(), page_.height);
    // Subtracting one flips the lowest set bit and those below it, so only a power of two leaves
    // nothing in common: 256 & 255 is 0, but 384 & 383 is 256.
    for (int side : {page_.width, page_.height})
        EXPECT_EQ(side & (side - 1), 0) << side << " is no power of two";
    EXPECT_EQ(Common().attribute("pages").as_int(), 1);
    const pugi::xml_node page = description_.first_child().child("pages").child("page");
    EXPECT_EQ(page.attribute("id").as_int(), 0);
    EXPECT_STREQ(page.attribute("file").value(), "sans.png");
    EXPECT_FALSE(page.next_sibling());
    EXPECT_STREQ(description_.first_child().child("info").attribute("face").value(), "DejaVu Sans");
}

TEST_F(BakedFontFiles, PutLettersOnTheBaseline)
{
    // base and yoffset are both measured down from the top of the line, so yoffset + height is the
    // glyph's bottom edge. With a base of 30, a letter at yoffset 7 and 23 high stands exactly on
    // it.
    const int base = Common().attribute("base").as_int();
    const int lineHeight = Common().attribute("lineHeight").as_int();
    EXPECT_GT(base, kPixels / 2);
    EXPECT_GT(lineHeight, base);
    EXPECT_LE(lineHeight, kPixels * 3 / 2);
    // These letters have no descender. One pixel of tolerance allows for rounding the outline to
    // whole pixels.
    for (unsigned code : {65u /* A */, 72u /* H */, 0x416u /* Zhe */}) {
        const Rect& letter = glyphs_[code];
        EXPECT_NEAR(letter.yoffset + letter.height, base, 1) << code;
        EXPECT_GT(letter.yoffset, 0) << code;
    }
    // The tail of g must hang clearly below the line, which fails if every glyph were simply
    // aligned by its bottom edge.
    EXPECT_GT(glyphs_['g'].yoffset + glyphs_['g'].height, base + 2);
    // Equal advances keep a changing number from shifting sideways.
    EXPECT_EQ(glyphs_['1'].xadvance, glyphs_['8'].xadvance);
}

TEST_F(BakedFontFiles, KeepGlyphRectanglesInsideThePageAndApart)
{
    std::vector<Rect> visible;
    for (const auto& [code, rect] : glyphs_) {
        // Blank glyphs cover no pixels, so their position on the page does not matter.
        if (rect.width == 0 || rect.height == 0)
            continue;
        // The padding ring has to fit on the page too, not just the glyph itself.
        EXPECT_GE(rect.x - kPadding, 0) << code;
        EXPECT_GE(rect.y - kPadding, 0) << code;
        EXPECT_LE(rect.x + rect.width + kPadding, page_.width) << code;
        EXPECT_LE(rect.y + rect.height + kPadding, page_.height) << code;
        visible.push_back(rect);
    }
    // With the padding around each, no two glyphs touch, so filtering never
    // pulls a neighbour's pixels into a glyph.
    for (std::size_t i = 0; i < visible.size(); ++i) {
        for (std::size_t j = i + 1; j < visible.size(); ++j) {
            const Rect& a = visible[i];
            const Rect& b = visible[j];
            // Each glyph brings its own padding, so the gap is twice that: a glyph at x=10 and 8
            // wide lets its right neighbour start at 20 or later.
            const int p = 2 * kPadding;
            // Being separated along one axis is enough, so any one of the four comparisons settles
            // it.
            const bool apart = a.x + a.width + p <= b.x || b.x + b.width + p <= a.x ||
                               a.y + a.height + p <= b.y || b.y + b.height + p <= a.y;
            // Stops at the first clash, since a broken layout could otherwise report thousands of
            // pairs.
            ASSERT_TRUE(apart) << "glyph rectangles " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(BakedFontFiles, PaintWhiteGlyphsWithCoverageInAlphaOnly)
{
    // One flag per page pixel, set for those that belong to some glyph. Testing each pixel against
    // every rectangle would be far slower.
    std::vector<bool> inside(static_cast<std::size_t>(page_.width) * page_.height, false);
    for (const auto& [code, rect] : glyphs_) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                inside[static_cast<std::size_t>(y) * page_.width + x] = true;
        }
    }
    for (int y = 0; y < page_.height; ++y) {
        for (int x = 0; x < page_.width; ++x) {
            const unsigned char* pixel = page_.At(x, y);
            // Colour is white even where alpha is zero. Filtering mixes neighbouring texels, and a
            // dark colour in the transparent ones would show as a fringe around the letters.
            ASSERT_TRUE(pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) << x << "," << y;
            if (!inside[static_cast<std::size_t>(y) * page_.width + x]) {
                // Coverage outside every rectangle would mean that a glyph was painted in the
                // wrong place or cut short by its description.
                ASSERT_EQ(pixel[3], 0) << x << "," << y;
            }
        }
    }
    for (unsigned code : {65u /* A */, 63u /* ? */, 0x416u /* Zhe */}) {
        const Rect& rect = glyphs_[code];
        int opaque = 0;
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                opaque += page_.At(x, y)[3] == 255;
        }
        // Asking for more solid pixels than the glyph is wide rules out an empty rectangle and a
        // single solid row.
        EXPECT_GT(opaque, rect.width) << "glyph " << code << " is not drawn";
    }
}

TEST_F(BakedFontFiles, KernAvAndListOnlyRealPairsOfBakedGlyphs)
{
    int av = 0;
    int pairs = 0;
    for (pugi::xml_node k : description_.first_child().child("kernings").children("kerning")) {
        const unsigned first = k.attribute("first").as_uint();
        const unsigned second = k.attribute("second").as_uint();
        const int amount = k.attribute("amount").as_int();
        EXPECT_NE(amount, 0);
        // A pair that names a glyph missing from the page could never be drawn, so both ends must
        // have been baked.
        EXPECT_TRUE(glyphs_.count(first) && glyphs_.count(second)) << first << " " << second;
        if (first == 'A' && second == 'V')
            av = amount;
        ++pairs;
    }
    // av stays 0 when the pair is not listed, so this one check catches a missing pair as well as
    // one that pushes the letters apart.
    EXPECT_LT(av, 0) << "no kerning pair A V";
    EXPECT_EQ(description_.first_child().child("kernings").attribute("count").as_int(), pairs);
}

TEST_F(BakedFontFiles, AreTheSameBytesWhenBakedAgain)
{
    BakeInto(TestFolder("b"));
    for (const char* file : {"sans.xml", "sans.png"}) {
        const std::string first = ReadBytes(TestFolder("a") / file);
        // Two unreadable files would both come back empty and compare equal, so emptiness is ruled
        // out first.
        EXPECT_FALSE(first.empty());
        // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not two whole
        // binary files.
        EXPECT_TRUE(first == ReadBytes(TestFolder("b") / file)) << file << " differs";
    }
}

// Whether any pixel of page column `column` within the glyph's rectangle has coverage.
bool ColumnInked(const BakedFont& font, const BakedGlyph& glyph, int column)
{
    // column counts from the glyph's left edge and must be below its width. coverage holds one
    // value per pixel, unlike the four bytes of the written page.
    for (int row = 0; row < glyph.height; ++row) {
        if (font.coverage[static_cast<std::size_t>(glyph.y + row) * font.pageWidth +
                          static_cast<std::size_t>(glyph.x + column)] != 0)
            return true;
    }
    return false;
}

TEST(FontBaker, SetsTrimmedDigitsTheGivenSpacingApart)
{
    std::string error;
    const std::unique_ptr<TrueTypeFont> font = TrueTypeFont::Load(FONTBAKER_TEST_FONT, error);
    ASSERT_TRUE(font) << error;
    // The same font without digit spacing serves as the reference. The second bake differs only in
    // its fourth option, so any other difference between the two comes from that.
    const std::optional<BakedFont> plain = BakeFont(*font, {14, 1, ""}, error);
    const std::optional<BakedFont> spaced = BakeFont(*font, {14, 1, "", 1}, error);
    ASSERT_TRUE(plain && spaced) << error;
    // The glyphs are compared by index below, which needs both lists to be of equal length.
    ASSERT_EQ(plain->glyphs.size(), spaced->glyphs.size());
    for (std::size_t i = 0; i < spaced->glyphs.size(); ++i) {
        const BakedGlyph& glyph = spaced->glyphs[i];
        const BakedGlyph& before = plain->glyphs[i];
        if (glyph.id < U'0' || glyph.id > U'9') {
            EXPECT_EQ(glyph.xoffset, before.xoffset) << "only the digits change";
            EXPECT_EQ(glyph.xadvance, before.xadvance);
            EXPECT_EQ(glyph.width, before.width);
            continue;
        }
        const char digit = static_cast<char>(glyph.id);
        // Ink in the first and last column shows that the empty margins are gone. Without that,
        // equal spacing in numbers would not look equal.
        EXPECT_TRUE(ColumnInked(*spaced, glyph, 0)) << digit << ": ink from its first column";
        EXPECT_TRUE(ColumnInked(*spaced, glyph, glyph.width - 1)) << digit << " to its last";
        EXPECT_LE(glyph.width, before.width) << digit;
        EXPECT_EQ(glyph.height, before.height) << digit << ": the digits keep their size";
        EXPECT_EQ(glyph.xoffset, 0) << digit;
        // With xoffset 0 the advance is the ink plus the spacing: a digit 7 columns wide moves the
        // pen by 8, leaving one empty column before the next digit.
        EXPECT_EQ(glyph.xadvance, glyph.width + 1) << digit;
    }
    // Kerning next to a digit would alter the gap that the spacing has just fixed.
    for (const BakedKerning& pair : spaced->kernings) {
        EXPECT_FALSE(pair.first >= U'0' && pair.first <= U'9') << "no kerning after a digit";
        EXPECT_FALSE(pair.second >= U'0' && pair.second <= U'9') << "nor before one";
    }
}

TEST(FontBaker, RefusesWhatItCannotBake)
{
    std::string error;
    EXPECT_FALSE(TrueTypeFont::Load(TestFolder("missing.ttf"), error));
    EXPECT_FALSE(error.empty());
    const std::filesystem::path notAFont =
        std::filesystem::temp_directory_path() / "fontbaker-not-a-font.ttf";
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(notAFont) << "this is no font";
    EXPECT_FALSE(TrueTypeFont::Load(notAFont, error));
    std::filesystem::remove(notAFont);

    const std::unique_ptr<TrueTypeFont> font = TrueTypeFont::Load(FONTBAKER_TEST_FONT, error);
    ASSERT_TRUE(font) << error;
    // Each entry upsets one value: pixel size 0, pixel size 257, padding -1 and digit spacing 17.
    for (const BakeOptions& options :
         {BakeOptions{0, 1, ""}, BakeOptions{257, 1, ""}, BakeOptions{16, -1, ""},
          BakeOptions{16, 1, "", 17}}) {
        // Clears the message of the previous round, so that a non-empty one proves this call
        // explained its refusal.
        error.clear();
        EXPECT_FALSE(BakeFont(*font, options, error))
            << options.pixelSize << " " << options.padding;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(BmFontWriter::Write(BakedFont{}, TestFolder("c") / "x.xml", "sub/x.png", error));
}

} // namespace
} // namespace fontbaker
