// The bitmap fonts over a three-glyph fixture (data/font/tiny.xml): A (advance 10), V
// (advance 9, kerned -2 after A) and "?" (advance 7), line height 20, on a 32 by 16 page.
// Draws go through the batch of the null device, which records the vertices.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <deque>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCBitmapFont.h"
#include "engine/scene/KCFontManager.h"
#include "engine/scene/KCFontText.h"
#include "engine/scene/KS_BMFONT_CHAR.h"
#include "engine/scene/KS_FONT_REF.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

using KAV::testing::NullEngine;

constexpr const char* kTinyFont = KAV_TEST_DATA_DIR "/font/tiny.xml";

// A glyph quad as drawn: its upper-left and lower-right corners.
struct DrawnQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    uint32_t color;
};

// The null engine with a repository over the test data, the group "font" mounted.
class FontFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        engine.UseRepositoryAt(KAV_TEST_DATA_DIR "/");
        ASSERT_EQ(g_resources->LoadGroup("font"), 1);
        ASSERT_TRUE(tinyDocument.load_file(kTinyFont));
        page = g_renderer->CreateTexture(32, 16);
        ASSERT_NE(page, nullptr);
    }

    // Runs `draw` inside a frame and returns every glyph quad the device received.
    template <class DrawFunction>
    std::vector<DrawnQuad> Drawn(DrawFunction draw)
    {
        engine.Device().ForgetDraws();
        EXPECT_EQ(g_renderer->BeginFrame(), 1);
        draw();
        EXPECT_EQ(g_renderer->EndFrame(), 0);
        std::vector<DrawnQuad> quads;
        for (const KCNullRenderDevice::Draw& call : engine.Device().Recorded().draws) {
            for (size_t i = 0; i + 3 < call.vertices.size(); i += 4) {
                const KS_BATCH_VERTEX& a = call.vertices[i];
                const KS_BATCH_VERTEX& c = call.vertices[i + 2];
                quads.push_back({a.x, a.y, c.x, c.y, a.u, a.v, c.u, c.v, a.color});
            }
        }
        return quads;
    }

    NullEngine engine;
    pugi::xml_document tinyDocument;
    KS_TEXTURE* page = nullptr;
};

// --- KCFontText ------------------------------------------------------------------------

class FontTextTest : public FontFixture {
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        ASSERT_TRUE(font.Load(&tinyDocument, page, 600));
    }

    std::vector<DrawnQuad> DrawText(float x, float y, const std::wstring& text)
    {
        return Drawn([&] { font.DrawVerbatim(x, y, text); });
    }

    KCFontText font;
};

// Each label of the screens loads its own font text from the same description: the glyphs
// of equal descriptions are kept once, another description keeps its own, and a text that
// is cleared or loaded again leaves the others' glyphs as they are.
TEST_F(FontTextTest, TextsOfEqualDescriptionsShareOneGlyphTable)
{
    pugi::xml_document copy;
    copy.reset(tinyDocument);
    KCFontText second;
    ASSERT_TRUE(second.Load(&copy, page, 10));
    EXPECT_EQ(&second.Glyphs(), &font.Glyphs());

    pugi::xml_document other;
    other.reset(tinyDocument);
    other.child("font").child("chars").first_child().attribute("xadvance").set_value(99);
    KCFontText third;
    ASSERT_TRUE(third.Load(&other, page, 10));
    EXPECT_NE(&third.Glyphs(), &font.Glyphs());
    EXPECT_EQ(third.Glyphs().size(), font.Glyphs().size());

    second.Clear();
    EXPECT_TRUE(second.Glyphs().empty());
    ASSERT_NE(font.FindGlyph(L'?'), nullptr);
    EXPECT_EQ(font.FindGlyph(L'V')->kerning.at(L'A'), -2);
}

TEST(BmFontChar, ReadsEntriesAsWrittenAndEachFieldSaturates)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<chars><char id='65' x='-5' y='7' width='99999999999' height='3' xoffset='-2'"
        " yoffset='1' xadvance='9' page='1'/><!-- a comment --><char x='3'/></chars>"));
    std::vector<KS_BMFONT_CHAR> entries;
    KS_BMFONT_CHAR::ForEach(document.child("chars"),
                            [&](const KS_BMFONT_CHAR& entry) { entries.push_back(entry); });
    ASSERT_EQ(entries.size(), 2u);
    const KS_BMFONT_CHAR& first = entries[0];
    EXPECT_TRUE(first.hasId);
    EXPECT_EQ(first.id, 65);
    EXPECT_EQ(first.x, -5);
    EXPECT_EQ(first.xOffset, -2);
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(KS_BMFONT_CHAR::AsUint(first.x), 0u);
    EXPECT_EQ(KS_BMFONT_CHAR::AsInt(first.width), INT32_MAX);
    EXPECT_EQ(KS_BMFONT_CHAR::AsUint(first.width), UINT32_MAX);
    EXPECT_FALSE(entries[1].hasId);
    EXPECT_EQ(entries[1].id, 0);
    EXPECT_EQ(TextureFraction(8, 32), 0.25f);
    EXPECT_EQ(TextureFraction(8, 0), 0.0f);
}

TEST_F(FontTextTest, ReadsTheDescription)
{
    EXPECT_EQ(font.Face(), "Tiny");
    EXPECT_EQ(font.LineHeight(), 20u);
    EXPECT_EQ(font.Base(), 16u);
    EXPECT_EQ(font.Glyphs().size(), 3u);
    const KCFontText::Glyph* question = font.FindGlyph(L'?');
    ASSERT_NE(question, nullptr);
    EXPECT_FLOAT_EQ(question->left, 0.5f);
    EXPECT_FLOAT_EQ(question->top, 0.25f);
    EXPECT_FLOAT_EQ(question->right, 22.0f / 32.0f);
    EXPECT_FLOAT_EQ(question->bottom, 1.0f);
    EXPECT_EQ(font.FindGlyph(L'V')->kerning.at(L'A'), -2);
    EXPECT_FALSE(font.Load(nullptr, page, 10));
    EXPECT_FALSE(font.Load(&tinyDocument, nullptr, 10));
}

TEST_F(FontTextTest, OneMeshOfGlyphQuadsWhereAKernedPairClosesUp)
{
    font.alignment = 0;
    font.color = 0x80FF0000;
    const std::vector<DrawnQuad> quads = DrawText(100, 50, L"AVA");
    ASSERT_EQ(engine.Device().Recorded().draws.size(), 1u);
    const KCNullRenderDevice::Draw& call = engine.Device().Recorded().draws[0];
    EXPECT_EQ(call.texture, page->texture);
    EXPECT_EQ(call.indices,
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));
    ASSERT_EQ(quads.size(), 3u);
    // A at pen 0 (x offset 1); V at pen 10, kerned 2 to the left; the pen goes on from there,
    // so the last A keeps its spacing to V: pen 17.
    EXPECT_FLOAT_EQ(quads[0].x0, 101);
    EXPECT_FLOAT_EQ(quads[0].y0, 52);
    EXPECT_FLOAT_EQ(quads[0].x1, 109);
    EXPECT_FLOAT_EQ(quads[0].y1, 62);
    EXPECT_FLOAT_EQ(quads[1].x0, 108);
    EXPECT_FLOAT_EQ(quads[1].y0, 53);
    EXPECT_FLOAT_EQ(quads[1].u0, 0.25f);
    EXPECT_FLOAT_EQ(quads[1].u1, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].v1, 0.625f);
    EXPECT_FLOAT_EQ(quads[2].x0, 118);
    for (const DrawnQuad& quad : quads)
        EXPECT_EQ(quad.color, 0x80FF0000u);

    // The previous character survives a line break, so V on the next line is still kerned.
    const std::vector<DrawnQuad> broken = DrawText(0, 0, L"A\nV");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_FLOAT_EQ(broken[1].x0, -2);
    EXPECT_FLOAT_EQ(broken[1].y0, 23);
}

// Texts lay out their quads in one buffer shared by all of them: each text drawn in a frame
// still reaches the device with its own places and colour, a long one before a short one too.
TEST_F(FontTextTest, TextsDrawnInOneFrameEachKeepTheirOwnQuads)
{
    KCFontText other;
    ASSERT_TRUE(other.Load(&tinyDocument, page, 10));
    font.alignment = 0;
    other.alignment = 0;
    font.color = 0xFFFF0000;
    other.color = 0xFF0000FF;
    const std::vector<DrawnQuad> quads = Drawn([&] {
        font.DrawVerbatim(100, 50, L"AVA");
        other.DrawVerbatim(0, 0, L"A");
        font.DrawVerbatim(100, 80, L"A");
    });
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_FLOAT_EQ(quads[2].x0, 118);
    EXPECT_EQ(quads[2].color, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(quads[3].x0, 1);
    EXPECT_FLOAT_EQ(quads[3].y0, 2);
    EXPECT_EQ(quads[3].color, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(quads[4].x0, 101);
    EXPECT_FLOAT_EQ(quads[4].y0, 82);
    EXPECT_EQ(quads[4].color, 0xFFFF0000u);
}

TEST_F(FontTextTest, AlignsEveryLineByItsOwnWidthAndTheBlockByItsHeight)
{
    // "AV" is 19 pixels wide, "A" 10; two lines of 20 pixels make a 40-pixel block.
    const float columnOffset[3][2] = {{0, 0}, {-9.5f, -5}, {-19, -10}};
    const float rowOffset[3] = {0, -20, -40};
    for (int code = 0; code < 9; ++code) {
        SCOPED_TRACE(code);
        font.alignment = code;
        const std::vector<DrawnQuad> quads = DrawText(200, 100, L"AV\nA");
        ASSERT_EQ(quads.size(), 3u);
        const float* column = columnOffset[code % 3];
        const float row = rowOffset[code / 3];
        EXPECT_FLOAT_EQ(quads[0].x0, 200 + column[0] + 1);
        EXPECT_FLOAT_EQ(quads[0].y0, 100 + row + 2);
        EXPECT_FLOAT_EQ(quads[2].x0, 200 + column[1] + 1);
        EXPECT_FLOAT_EQ(quads[2].y0, 100 + row + 20 + 2);
    }
    EXPECT_EQ(font.LineWidth(L"AV\nA"), 19u);
}

TEST_F(FontTextTest, ACharacterTheFontLacksIsSkippedWithoutAdvancing)
{
    font.alignment = 0;
    const std::vector<DrawnQuad> quads = DrawText(0, 0, L"A\u00e9A");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].x0, 11);
    EXPECT_EQ(font.LineWidth(L"A\u00e9\U0001F600A"), 20u);
    EXPECT_TRUE(DrawText(0, 0, L"\u00e9\n").empty());
}

TEST_F(FontTextTest, ATextLongerThanTheCapacityIsNotDrawnAtAll)
{
    font.Reserve(3);
    EXPECT_EQ(DrawText(0, 0, L"AVA").size(), 3u);
    EXPECT_TRUE(DrawText(0, 0, L"AVAV").empty());
    EXPECT_TRUE(Drawn([&] { font.Draw(0, 0, L"%s%s", L"AV", L"AV"); }).empty());
}

TEST_F(FontTextTest, FormatsGoThroughTheTypedFormatterAndVerbatimTextsDoNot)
{
    // "%" and "s" have no glyph: the verbatim text shows its A and V only.
    EXPECT_EQ(DrawText(0, 0, L"A%sV").size(), 2u);
    EXPECT_EQ(Drawn([&] { font.Draw(0, 0, L"A%sV", L"VA"); }).size(), 4u);
    // A conversion without its argument stays text; an argument of another kind too.
    EXPECT_EQ(Drawn([&] { font.Draw(0, 0, L"A%sV"); }).size(), 2u);
    EXPECT_EQ(Drawn([&] { font.Draw(0, 0, L"A%sV", 7); }).size(), 2u);
}

TEST_F(FontTextTest, ClearForgetsTheGlyphsAndNothingIsDrawnUntilLoadedAgain)
{
    font.color = 0x11223344;
    font.alignment = 8;
    font.Clear();
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.color, 0xFFFFFFFFu);
    EXPECT_EQ(font.alignment, 4);
    EXPECT_TRUE(font.Glyphs().empty());
    EXPECT_TRUE(DrawText(0, 0, L"AV").empty());
    EXPECT_FLOAT_EQ(font.BlockOffsetY(L"A\nA"), 0.0f);
}

// Descriptions from outside: whatever they hold, reading and drawing stay in bounds.
TEST_F(FontTextTest, SurvivesMalformedDescriptions)
{
    struct Case {
        const char* name;
        const char* xml;
        size_t glyphs;
    };
    const Case cases[] = {
        {"ids out of range",
         R"(<font><chars><char id="70000"/><char id="-1"/><char id="65"/></chars></font>)", 1},
        {"no id", R"(<font><chars><char x="1"/></chars></font>)", 0},
        {"negative and huge sizes",
         R"(<font><common lineHeight="-20" scaleW="-32" scaleH="99999999999"/><chars>
            <char id="65" x="-4" width="-8" height="4294967296" xoffset="-2147483649" xadvance="-3"/>
            <char id="86" x="4294967295" width="4294967295" xadvance="4294967295"/></chars></font>)",
         2},
        {"another page",
         R"(<font><chars><char id="65" page="1"/><char id="86" page="0"/></chars></font>)", 1},
        {"kerning for missing glyphs",
         R"(<font><chars><char id="65"/></chars><kernings><kerning first="65" second="66" amount="5"/>
            <kerning first="70000" second="65" amount="5"/><kerning second="65"/></kernings></font>)",
         1},
        {"huge counts", R"(<font><chars count="4294967295"/><kernings count="-1"/></font>)", 0},
        {"no sections", R"(<font/>)", 0},
        {"text and comments", R"(<font>text<chars>x<!--c--><char id="65"/></chars></font>)", 1},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(entry.xml));
        KCFontText malformed;
        ASSERT_TRUE(malformed.Load(&document, page, 8));
        EXPECT_EQ(malformed.Glyphs().size(), entry.glyphs);
        for (const auto& [code, glyph] : malformed.Glyphs()) {
            EXPECT_TRUE(std::isfinite(glyph.left) && std::isfinite(glyph.right)) << code;
            EXPECT_TRUE(std::isfinite(glyph.top) && std::isfinite(glyph.bottom)) << code;
        }
        for (int alignment : {0, 4, 8}) {
            malformed.alignment = alignment;
            const std::vector<DrawnQuad> quads =
                Drawn([&] { malformed.DrawVerbatim(0, 0, L"AVB\nAV"); });
            EXPECT_LE(quads.size(), 4u);
        }
    }
    // A kerning pair whose first character is out of range is dropped, not wrapped onto "A".
    pugi::xml_document wrapped;
    ASSERT_TRUE(wrapped.load_string(
        R"(<font><chars><char id="65"/><char id="86"/></chars><kernings><kerning first="65601" second="86" amount="4"/></kernings></font>)"));
    KCFontText font;
    ASSERT_TRUE(font.Load(&wrapped, page, 8));
    EXPECT_TRUE(font.FindGlyph(L'V')->kerning.empty());
}

// --- KCBitmapFont ----------------------------------------------------------------------

class BitmapFontTest : public FontFixture {
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        font = std::make_unique<KCBitmapFont>(tinyDocument.child("font"), page);
    }

    std::vector<DrawnQuad> DrawText(float x, float y, const std::wstring& text)
    {
        return Drawn([&] { font->Draw(x, y, text); });
    }

    std::unique_ptr<KCBitmapFont> font;
};

TEST_F(BitmapFontTest, ReadsTheDescription)
{
    EXPECT_EQ(font->GlyphCount(), 3);
    EXPECT_EQ(font->LineHeight(), 20);
    EXPECT_EQ(font->alignment, 0);
    EXPECT_FLOAT_EQ(font->TextureWidth(), 32.0f);
    EXPECT_EQ(font->CharAdvance(L'V'), 9);
    EXPECT_EQ(font->CharAdvance(L'x'), 0);
    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string(R"(<font><common lineHeight="20"/><chars/></font>)"));
    KCBitmapFont none(empty.child("font"), page);
    EXPECT_EQ(none.Load(empty.child("font"), page), -1);
    EXPECT_TRUE(Drawn([&] { none.Draw(0, 0, L"AV?"); }).empty());
}

TEST_F(BitmapFontTest, DrawsGlyphByGlyphWithoutKerningAndWithSpacing)
{
    font->spacing = 1;
    const std::vector<DrawnQuad> quads = DrawText(100, 50, L"AV");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x0, 101);
    EXPECT_FLOAT_EQ(quads[0].y0, 52);
    EXPECT_FLOAT_EQ(quads[0].x1, 109);
    EXPECT_FLOAT_EQ(quads[0].y1, 62);
    EXPECT_FLOAT_EQ(quads[1].x0, 111); // pen 10 + spacing 1, no kerning in this font
    EXPECT_FLOAT_EQ(quads[1].u0, 0.25f);
    EXPECT_FLOAT_EQ(quads[1].v1, 0.625f);
    EXPECT_EQ(font->LineWidth(L"AV\nAAAA"), 21);
}

TEST_F(BitmapFontTest, VerticalAlignmentUsesHalfTheBlockBelowY)
{
    // Two lines of 20 pixels: h = 40. Lower right starts h / 2 - 1 below y, upper middle
    // h / 2 below; each line starts its own width (or half of it) to the left.
    struct Case {
        int alignment;
        float firstX, firstY, secondX;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, -9, 20, -5}, {4, -9, -20, -5}, {8, -19, 19, -10}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.alignment);
        font->alignment = entry.alignment;
        const std::vector<DrawnQuad> quads = DrawText(200, 100, L"AV\nA");
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_FLOAT_EQ(quads[0].x0, 200 + entry.firstX + 1);
        EXPECT_FLOAT_EQ(quads[0].y0, 100 + entry.firstY + 2);
        EXPECT_FLOAT_EQ(quads[2].x0, 200 + entry.secondX + 1);
        EXPECT_FLOAT_EQ(quads[2].y0, 100 + entry.firstY + 20 + 2);
    }
}

TEST_F(BitmapFontTest, AMissingCharacterIsDrawnAsQuestionMarkWithItsAdvance)
{
    const std::vector<DrawnQuad> quads = DrawText(0, 0, L"A\u00e9A");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].x0, 11); // "?" at pen 10, x offset 1
    EXPECT_FLOAT_EQ(quads[1].u0, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].v0, 0.25f);
    EXPECT_FLOAT_EQ(quads[2].x0, 18); // pen 17: the advance of "?"
    // Measured as drawn, so a centred or limited text with such characters fits its box.
    EXPECT_EQ(font->LineWidth(L"A\u00e9A"), 27);
}

TEST_F(BitmapFontTest, AFormattedTextBeyondTheBufferIsNotDrawn)
{
    EXPECT_EQ(Drawn([&] { font->DrawFormat(0, 0, L"%s%i", L"AV", 3); }).size(), 3u); // "3" as "?"
    const std::wstring longText(KCBitmapFont::kBufferLength, L'A');
    EXPECT_TRUE(Drawn([&] { font->DrawFormat(0, 0, L"%s", longText); }).empty());
}

// --- KCFontManager and KS_FONT_REF -----------------------------------------------------

class FontManagerTest : public FontFixture {
protected:
    KCResource* Entry(const std::string& name) { return g_resources->Find(name); }

    KCFontManager manager;
};

TEST_F(FontManagerTest, RegistersTheFirstEntryOfEachCompleteNameAndHoldsOnlyTextures)
{
    ASSERT_TRUE(manager.Load("font fonts.xml"));
    ASSERT_EQ(manager.GetFonts().size(), 2u);
    KCFontText* tiny = manager.Find("tiny");
    ASSERT_NE(tiny, nullptr);
    EXPECT_TRUE(tiny->IsLoaded());
    EXPECT_EQ(tiny->Capacity(), KCFontManager::kGlyphCapacity);
    EXPECT_NE(tiny->Texture(), g_renderer->DefaultTexture());
    EXPECT_EQ(tiny->Texture()->width, 32);
    // A missing texture leaves the default texture.
    ASSERT_NE(manager.Find("plain"), nullptr);
    EXPECT_EQ(manager.Find("plain")->Texture(), g_renderer->DefaultTexture());
    EXPECT_EQ(manager.Find("no_texture"), nullptr);
    EXPECT_EQ(manager.Find("no_description"), nullptr);

    EXPECT_EQ(Entry("font fonts.xml")->referenceCount, 0);
    EXPECT_EQ(Entry("font tiny.xml")->referenceCount, 0);
    EXPECT_EQ(Entry("font tiny.png")->referenceCount, 1);

    manager.ReleaseTextures();
    EXPECT_EQ(tiny->Texture(), g_renderer->DefaultTexture());
    EXPECT_EQ(Entry("font tiny.png")->texture, nullptr); // purged
    manager.ReleaseTextures();                           // nothing left to give back
}

TEST_F(FontManagerTest, AMissingRegistryLeavesTheRegistryEmpty)
{
    EXPECT_FALSE(manager.Load("font nothing.xml"));
    EXPECT_FALSE(manager.Load("font tiny.png"));
    EXPECT_TRUE(manager.GetFonts().empty());
}

TEST_F(FontManagerTest, AMissingDescriptionIsTheFatalLoadErrorNamingIt)
{
    // The engine runs threads: the child process starts afresh rather than forking them.
    const std::string previousStyle = ::testing::GTEST_FLAG(death_test_style);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(
        {
            setenv("KAV_MESSAGEBOX", "stderr", 1);
            (void)manager.Load("font fonts_missing.xml");
        },
        ::testing::ExitedWithCode(255), "font gone\\.xml: .*\"font gone\\.xml\"");
    ::testing::GTEST_FLAG(death_test_style) = previousStyle;
}

TEST_F(FontManagerTest, FontReferencesNameARegisteredFontWithColourAndAnchor)
{
    ASSERT_TRUE(manager.Load("font fonts.xml"));
    struct Case {
        const char* xml;
        bool result;
        bool found;
        uint32_t color;
        int hotSpot;
    };
    const Case cases[] = {
        {R"(<n fntName="tiny" fntColor="FF00FF00" fntHotSpot="HS_DR"/>)", true, true, 0xFF00FF00,
         8},
        {R"(<n fntName="tiny"/>)", true, true, 0x12345678, 2},
        {R"(<n fntName="tiny" fntHotSpot="upper"/>)", true, true, 0x12345678, 4},
        {R"(<n fntName="huge" fntColor="80ff0000"/>)", false, false, 0x80FF0000, 2},
        {R"(<n fntColor="FF00FF00"/>)", false, false, 0x12345678, 2},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.xml);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(entry.xml));
        KS_FONT_REF ref;
        ref.color = 0x12345678;
        ref.hotSpot = 2;
        EXPECT_EQ(ref.Load(document.first_child(), &manager), entry.result);
        EXPECT_EQ(ref.font, entry.found ? manager.Find("tiny") : nullptr);
        EXPECT_EQ(ref.color, entry.color);
        EXPECT_EQ(ref.hotSpot, entry.hotSpot);
    }
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<n fntName="tiny"/>)"));
    KS_FONT_REF ref;
    EXPECT_FALSE(ref.Load(document.first_child(), nullptr));
    EXPECT_FALSE(ref.Load(pugi::xml_node(), &manager));
    EXPECT_EQ(ref.color, 0xFFFFFFFFu);
}

} // namespace
} // namespace KAV
