/*
 * Checks how a sprite, a nine-piece frame and a cursor get from a name or an XML node to a bound
 * texture, and that the references they take are given back. Reading only stores the texture name.
 * BindTexture then looks it up in the fixture's repository and settles size and pivot, and until
 * it succeeds the sprite shows the default texture. The repository's reference counts are the
 * shared state measured here, so a doubled or forgotten bind shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/window/KCInputState.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/G_SPRITE9.h"
#include "engine/scene/KCCursor.h"
#include "tests/scene/SpriteFixture.h"

namespace KAV {
namespace {

using SpriteTest = testing::SpriteFixture;

// The returned node is a handle into the document, so the caller must keep the document alive
// while the node is read. A fatal assertion can't be used here because the function returns a
// value.
pugi::xml_node Parse(pugi::xml_document& document, const char* text)
{
    EXPECT_TRUE(document.load_string(text));
    return document.first_child();
}

TEST_F(SpriteTest, ReadsItsNodeAndKeepsTheSizeWhenBound)
{
    pugi::xml_document document;
    G_SPRITE sprite(Parse(document, R"(<S><FILE>img wide.ppm</FILE><HOT_SPOT>HS_DR</HOT_SPOT>
        <POS>30 40</POS><SIZE>20 10</SIZE><COLOR>128 255 0 16</COLOR>
        <TEXEL>0.25 0.5 0.75 1</TEXEL></S>)"));
    EXPECT_EQ(sprite.TextureName(), "img wide.ppm");
    EXPECT_FALSE(sprite.IsBound()); // reading never binds
    EXPECT_EQ(sprite.texture, DefaultTexture());
    EXPECT_EQ(References("wide.ppm"), 0);
    EXPECT_FLOAT_EQ(sprite.transform->position.x, 30);
    EXPECT_FLOAT_EQ(sprite.transform->position.y, 40);
    // COLOR lists alpha, red, green and blue in decimal: 128, 255, 0, 16 become 80, FF, 00, 10 in
    // the packed value.
    EXPECT_EQ(sprite.vertices[2].color, 0x80FF0010u);
    // TEXEL lists left, top, right, bottom, so vertex 0 takes the first number for u and vertex 2
    // the last for v.
    EXPECT_FLOAT_EQ(sprite.vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(sprite.vertices[2].v, 1.0f);

    sprite.BindTexture();
    sprite.BindTexture(); // a second bind takes no second reference
    EXPECT_TRUE(sprite.IsBound());
    EXPECT_EQ(References("wide.ppm"), 1);
    // The SIZE of the node wins over the texture's own 100 by 50.
    EXPECT_FLOAT_EQ(sprite.Width(), 20);
    EXPECT_FLOAT_EQ(sprite.Height(), 10);
    EXPECT_FLOAT_EQ(sprite.transform->pivot.x, 20); // HS_DR: the lower-right corner
    EXPECT_FLOAT_EQ(sprite.transform->pivot.y, 10);

    sprite.UnbindTexture();
    // A second unbind must not take a further reference away, or the count would fall below the
    // real number of users.
    sprite.UnbindTexture();
    EXPECT_EQ(References("wide.ppm"), 0);
    EXPECT_EQ(sprite.texture, DefaultTexture());
}

TEST_F(SpriteTest, WithoutSizeTakesTheTextureAndCentres)
{
    pugi::xml_document document;
    {
        // The inner scope ends the sprite while the repository still exists, so the release in its
        // destructor can be counted.
        G_SPRITE sprite(
            Parse(document, R"(<S TEXTURE="img wide.ppm"><HOT_SPOT>HS_ELSEWHERE</HOT_SPOT></S>)"));
        sprite.BindTexture();
        EXPECT_FLOAT_EQ(sprite.Width(), 100);
        EXPECT_FLOAT_EQ(sprite.Height(), 50);
        // An unknown hot spot name means the centre: half of 100 by 50.
        EXPECT_FLOAT_EQ(sprite.transform->pivot.x, 50);
        EXPECT_FLOAT_EQ(sprite.transform->pivot.y, 25);
        EXPECT_EQ(References("wide.ppm"), 1);
    }
    EXPECT_EQ(References("wide.ppm"), 0); // the destructor gave it back
}

TEST_F(SpriteTest, MalformedKeysFallBack)
{
    pugi::xml_document document;
    // Each key is unreadable or too short, and each falls back as a whole. SIZE with one number
    // gives 0 by 0, not 8 by 0, and the colour becomes opaque white.
    G_SPRITE sprite(Parse(document, R"(<S><POS>left top</POS><SIZE>8</SIZE>
        <COLOR>red green blue</COLOR><TEXEL>0.5</TEXEL></S>)"));
    EXPECT_FLOAT_EQ(sprite.transform->position.x, 0);
    EXPECT_FLOAT_EQ(sprite.transform->position.y, 0);
    EXPECT_FLOAT_EQ(sprite.Width(), 0);
    EXPECT_FLOAT_EQ(sprite.Height(), 0);
    EXPECT_EQ(sprite.vertices[0].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(sprite.vertices[1].u, 1.0f); // an incomplete TEXEL leaves the UVs
    EXPECT_EQ(sprite.TextureName(), "");
    sprite.BindTexture(); // an empty name binds nothing
    EXPECT_EQ(sprite.texture, DefaultTexture());

    EXPECT_FALSE(sprite.Load(pugi::xml_node()));
}

TEST_F(SpriteTest, UnknownOrBrokenTexturesStayOnThePlaceholder)
{
    // Three different failures: no such file in a mounted group, a file that is no picture, and a
    // group that was never loaded.
    for (const char* name : {"img missing.ppm", "img broken.ppm", "nogroup wide.ppm"}) {
        G_SPRITE sprite(name);
        sprite.BindTexture();
        EXPECT_FALSE(sprite.IsBound()) << name;
        EXPECT_EQ(sprite.texture, DefaultTexture()) << name;
        sprite.UnbindTexture(); // must not give back the default texture
    }
    // The fixture's helper returns -1 for an unknown entry, so 0 means that the entry exists and
    // that the failed bind left no reference on it.
    EXPECT_EQ(References("broken.ppm"), 0);

    // Renaming a bound sprite moves its reference.
    G_SPRITE sprite("img wide.ppm");
    sprite.BindTexture();
    // The new texture is bound by the renaming itself, with no further BindTexture call.
    sprite.SetTextureName("img grid.ppm");
    EXPECT_EQ(References("wide.ppm"), 0);
    EXPECT_EQ(References("grid.ppm"), 1);
}

TEST_F(SpriteTest, CopiesAreWhiteAndHoldTheirOwnReference)
{
    G_SPRITE source("img wide.ppm");
    source.SetSize(30, 20);
    source.SetHotSpotCode(0);
    source.renderState |= 0x4;
    source.SetColor(0x80102030);
    source.BindTexture();

    G_SPRITE copy(source);
    EXPECT_EQ(References("wide.ppm"), 2);
    EXPECT_EQ(copy.TextureName(), "img wide.ppm");
    EXPECT_FLOAT_EQ(copy.Width(), 30);
    EXPECT_EQ(copy.HotSpotCode(), 0);
    EXPECT_EQ(copy.renderState, source.renderState);
    // Colour is the exception among the copied values: the source has 0x80102030, the copy starts
    // white.
    EXPECT_EQ(copy.vertices[0].color, 0xFFFFFFFFu);
    EXPECT_NE(copy.transform, source.transform); // an owned transform is copied
    EXPECT_TRUE(copy.OwnsTransform());

    G_SPRITE other("img grid.ppm");
    other.BindTexture();
    // Assignment gives back the reference on grid.ppm and takes one on wide.ppm, which is then
    // held by source, copy and other.
    other = source;
    EXPECT_EQ(References("grid.ppm"), 0);
    EXPECT_EQ(References("wide.ppm"), 3);
    // Assigning a sprite to itself must neither drop its reference nor add one.
    other = other;
    EXPECT_EQ(References("wide.ppm"), 3);
}

TEST_F(SpriteTest, MouseOverIncludesTheRightAndBottomEdges)
{
    G_SPRITE sprite("img wide.ppm");
    sprite.BindTexture(); // 100 by 50, centred
    sprite.transform->position = {200, 100, 0};
    const struct {
        int x, y;
        bool over;
    } cases[] = {
        {150, 75, true}, {250, 125, true}, {251, 100, false}, {200, 126, false}, {149, 100, false}};
    // With the pivot in the centre the sprite covers x 150 to 250 and y 75 to 125, both ends
    // included. The mouse position is written straight into the global input state that
    // IsMouseOver reads.
    for (const auto& c : cases) {
        g_input->mouseX = c.x;
        g_input->mouseY = c.y;
        EXPECT_EQ(sprite.IsMouseOver(), c.over) << c.x << "," << c.y;
    }
}

TEST_F(SpriteTest, SpritesOfOneTextureDrawInOneBatch)
{
    G_SPRITE first("img wide.ppm");
    G_SPRITE second("img wide.ppm");
    first.BindTexture();
    second.BindTexture();
    second.transform->position.x = 300;
    engine.Device().ForgetDraws();
    first.Draw();
    second.Draw();
    g_renderer->Flush();
    const auto& draws = engine.Device().Recorded().draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.back().vertexCount, 8);
    // Vertices 0 to 3 belong to the first sprite, so index 4 is the upper left corner of the
    // second.
    EXPECT_FLOAT_EQ(draws.back().vertices[4].x, 250); // 300 less the centred pivot
}

// --- nine-piece frames ---------------------------------------------------------------------

class Sprite9Test : public testing::SpriteFixture {
protected:
    // Top corners 10 by 20 ("corner"), bottom corners 12 by 30 ("tall"), 4-pixel edges.
    void Build(const std::string& ul)
    {
        // The names go row by row from the upper left. Only that first one varies, so that a test
        // can leave the corner without a texture.
        frame.SetTextureNames(ul, Name("edge.ppm"), Name("corner.ppm"), Name("edge.ppm"),
                              Name("edge.ppm"), Name("edge.ppm"), Name("tall.ppm"),
                              Name("edge.ppm"), Name("tall.ppm"));
        frame.BindTextures();
    }
    // The frame's outline from the placed pieces (their transforms are at the origin).
    float Top(G_SPRITE9::Piece piece) { return -frame.PieceAt(piece).transform->pivot.y; }
    // A pivot of 40 puts the left edge of a piece at -40.
    float Left(G_SPRITE9::Piece piece) { return -frame.PieceAt(piece).transform->pivot.x; }

    G_SPRITE9 frame;
};

TEST_F(Sprite9Test, VerticalSizesComeFromTheTopAndBottomRows)
{
    Build(Name("corner.ppm"));
    // The width adds the two top corners, although the bottom ones are wider at 12 each.
    EXPECT_FLOAT_EQ(frame.MinWidth(), 10 + 10);
    EXPECT_FLOAT_EQ(frame.MinHeight(), 20 + 30); // not the two top corners, 20 + 20

    frame.SetSize(100, 80);
    frame.Layout();
    const G_SPRITE& middle = frame.PieceAt(G_SPRITE9::MID);
    // The middle gets what the corners leave: 100 - 10 - 10 = 80 across and 80 - 20 - 30 = 30
    // down.
    EXPECT_FLOAT_EQ(middle.Width(), 80);
    EXPECT_FLOAT_EQ(middle.Height(), 30);
    // The pieces close around the centre and span exactly the frame's height.
    const float bottom = Top(G_SPRITE9::DL) + frame.PieceAt(G_SPRITE9::DL).Height();
    EXPECT_FLOAT_EQ(bottom - Top(G_SPRITE9::UL), 80);
    EXPECT_FLOAT_EQ(Top(G_SPRITE9::UL) + frame.PieceAt(G_SPRITE9::UL).Height(),
                    Top(G_SPRITE9::MID));
    // The top edge comes from a texture only 4 pixels high, beside corners of 20, and must still
    // end where the middle begins.
    EXPECT_FLOAT_EQ(Top(G_SPRITE9::UP) + frame.PieceAt(G_SPRITE9::UP).Height(),
                    Top(G_SPRITE9::MID));
    EXPECT_FLOAT_EQ(Left(G_SPRITE9::LT) + frame.PieceAt(G_SPRITE9::LT).Width(),
                    Left(G_SPRITE9::MID));
}

TEST_F(Sprite9Test, MissingUpperLeftLendsTheLowerLeftWidth)
{
    Build(Name("missing.ppm"));
    EXPECT_FALSE(frame.PieceAt(G_SPRITE9::UL).IsBound());
    // With the upper left unbound, the left column takes 12 from the lower left corner, and the
    // right one keeps its 10.
    EXPECT_FLOAT_EQ(frame.MinWidth(), 12 + 10);
    EXPECT_FLOAT_EQ(frame.Width(), 22); // an unset size takes the minimum
}

TEST_F(Sprite9Test, StretchedPiecesRepeatAndUnbindingGivesEverythingBack)
{
    const auto repeat = [this](G_SPRITE9::Piece piece) {
        return frame.PieceAt(piece).renderState &
               (KCRenderer::kStateWrapU | KCRenderer::kStateWrapV);
    };
    // No texture is bound yet, so the repeat bits must be in place from construction. Edges repeat
    // along their length, the middle both ways and corners not at all.
    EXPECT_EQ(repeat(G_SPRITE9::UP), KCRenderer::kStateWrapU);
    EXPECT_EQ(repeat(G_SPRITE9::LT), KCRenderer::kStateWrapV);
    EXPECT_EQ(repeat(G_SPRITE9::MID), KCRenderer::kStateWrapU | KCRenderer::kStateWrapV);
    EXPECT_EQ(repeat(G_SPRITE9::UL), 0u);
    // Pieces hang below the frame's transform, so moving the frame moves them with it.
    EXPECT_EQ(frame.PieceAt(G_SPRITE9::DR).transform->parent, &frame.transform);

    Build(Name("corner.ppm"));
    // Five of the nine names passed in Build are edge.ppm, and each piece holds its own reference.
    EXPECT_EQ(References("edge.ppm"), 5);
    frame.UnbindTextures();
    EXPECT_EQ(References("edge.ppm"), 0);
    EXPECT_EQ(References("corner.ppm"), 0);
}

// --- cursor --------------------------------------------------------------------------------

TEST_F(SpriteTest, CursorReadsItsPictureAndPointsFromTheCorner)
{
    std::filesystem::create_directories(root + "other");
    Write("other/gCursor.xml", "<cursor><file>img wide.ppm</file></cursor>");
    Write("other/empty.xml", "<cursor/>");
    ASSERT_EQ(repository->LoadGroup("other"), kGroupMounted);

    KCCursor cursor;
    // Neither a missing document nor one that names no picture may leave a sprite behind.
    EXPECT_FALSE(cursor.Load("other missing.xml"));
    EXPECT_FALSE(cursor.Load("other empty.xml"));
    EXPECT_EQ(cursor.Sprite(), nullptr);

    ASSERT_TRUE(cursor.Load("other gCursor.xml"));
    ASSERT_NE(cursor.Sprite(), nullptr);
    EXPECT_EQ(cursor.Sprite()->TextureName(), "img wide.ppm");
    EXPECT_EQ(cursor.Sprite()->HotSpotCode(), 0);
    // The document is given back once it has been read. Without that, PurgeUnused below could not
    // drop it.
    EXPECT_EQ(repository->Find("other gCursor.xml")->referenceCount, 0);

    cursor.Sprite()->BindTexture();
    EXPECT_FLOAT_EQ(cursor.Sprite()->transform->pivot.x, 0);
    Write("other/gCursor.xml", "<cursor><file>img grid.ppm</file></cursor>");
    repository->PurgeUnused(); // drop the parsed document so the new text is read
    ASSERT_TRUE(cursor.Load("other gCursor.xml"));
    EXPECT_EQ(References("wide.ppm"), 0);
    // The test doesn't bind after reloading, so this reference comes from the load, which also let
    // go of the bound sprite it replaced.
    EXPECT_EQ(References("grid.ppm"), 1);
}

} // namespace
} // namespace KAV
