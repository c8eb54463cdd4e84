/*
 * Measures where the edge bands around the picture land for a given desktop, by drawing one frame
 * on a null engine and reading back the quads its device recorded. The fixture writes two tiny
 * textures and the data file that names them, then mounts both groups through a temporary
 * g_resources. A test loads the sprites and calls DrawOnDesktop, which sets the desktop,
 * classifies it, draws, and reduces the recorded vertices to Band values for comparison. The
 * sprites are globals, so TearDown deletes them before the repository they were loaded through is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/KCRenderer.h"
#include "game/shell/ScreenEars.h"
#include "game/shell/ScreenMode.h"
#include "game/shell/gcConfig.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

// One quad as the device received it, in the picture's coordinates.
struct Band {
    const KS_TEXTURE* texture = nullptr;
    float left = 0, top = 0, right = 0, bottom = 0;
    float uRight = 0, vBottom = 0; // the texture coordinates of the lower-right corner

    // Leaves out uRight and vBottom, so expected lists need positions only; the texture repeat is
    // asserted separately. Exact float comparison works because the expected edges are whole
    // numbers.
    bool operator==(const Band& other) const
    {
        return texture == other.texture && left == other.left && top == other.top &&
               right == other.right && bottom == other.bottom;
    }
};

// googletest prints mismatching bands through this. The texture is not in the text, so bands that
// differ only by texture print alike.
std::ostream& operator<<(std::ostream& out, const Band& band)
{
    return out << "[" << band.left << "," << band.right << "]x[" << band.top << "," << band.bottom
               << "]";
}

class ShellScreenEarsTest : public ::testing::Test {
protected:
    // All four sizes differ, so a swapped sprite or axis shows up in the numbers.
    static constexpr int kTileWidth = 8, kTileHeight = 4;
    static constexpr int kLineWidth = 2, kLineHeight = 3;

    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108); // the engine stands; no init hook runs
        data.WriteTexture("gui/tile.ppm", kTileWidth, kTileHeight);
        data.WriteTexture("gui/line.ppm", kLineWidth, kLineHeight);
        data.Write("data/data.xml", "<data><ear>"
                                    "<ear_tile><FILE>gui tile.ppm</FILE></ear_tile>"
                                    "<ear_line><FILE>gui line.ppm</FILE></ear_line>"
                                    "</ear></data>");
        // The constructor makes this repository g_resources, so it has to come before the
        // LoadGroup calls.
        resources = std::make_unique<testing::RepositoryScope>(data.Path());
        g_resources->LoadGroup("data");
        g_resources->LoadGroup("gui");
    }
    void TearDown() override
    {
        DeleteEarSprites();
        resources.reset();
    }

    // Classifies the desktop as start-up does, then draws one frame of edges.
    std::vector<Band> DrawOnDesktop(int width, int height, bool fullscreen)
    {
        g_engine->desktopWidth = width;
        g_engine->desktopHeight = height;
        config.SetFullscreenSetting(fullscreen);
        ApplyFullscreen(config);
        // Draws pile up on the device until forgotten; without this a second call in one test
        // would also return the first frame's bands.
        engine.Device().ForgetDraws();
        EXPECT_EQ(g_renderer->BeginFrame(), 1);
        DrawScreenEars(config);
        g_renderer->EndFrame();

        std::vector<Band> bands;
        for (const KCNullRenderDevice::Draw& draw : engine.Device().Recorded().draws) {
            const KS_TEXTURE* texture = TextureOf(draw.texture);
            // One draw may carry several quads, so vertices are taken in fours; an incomplete
            // group at the end is ignored.
            for (size_t first = 0; first + 4 <= draw.vertices.size(); first += 4) {
                // Starts as a point at the first vertex and grows from there. Starting from zeros
                // would give the band from 1024 to 1534 a left edge of 0.
                Band band{texture, draw.vertices[first].x, draw.vertices[first].y,
                          draw.vertices[first].x, draw.vertices[first].y};
                for (size_t i = first; i < first + 4; ++i) {
                    band.left = std::min(band.left, draw.vertices[i].x);
                    band.right = std::max(band.right, draw.vertices[i].x);
                    band.top = std::min(band.top, draw.vertices[i].y);
                    band.bottom = std::max(band.bottom, draw.vertices[i].y);
                }
                // The edges come out right for any corner order, but this relies on the third
                // vertex being the lower-right one.
                band.uRight = draw.vertices[first + 2].u;
                band.vBottom = draw.vertices[first + 2].v;
                bands.push_back(band);
            }
        }
        return bands;
    }

    // Gives null when no sprite is loaded or the texture belongs to neither, and such a band then
    // matches no expected one.
    const KS_TEXTURE* TextureOf(const KIDeviceTexture* deviceTexture) const
    {
        for (const G_SPRITE* sprite : {EarTileSprite.get(), EarLineSprite.get()})
            if (sprite && sprite->texture && sprite->texture->texture == deviceTexture)
                return sprite->texture;
        return nullptr;
    }

    // Needs loaded sprites: both accessors dereference the global without a check.
    const KS_TEXTURE* Tile() const { return EarTileSprite->texture; }
    const KS_TEXTURE* Line() const { return EarLineSprite->texture; }

    testing::NullEngine engine;
    testing::TempRoot data;
    std::unique_ptr<testing::RepositoryScope> resources;
    gcConfig config;
};

TEST_F(ShellScreenEarsTest, LoadingBindsBothSpritesWithRepeatingTextures)
{
    ASSERT_TRUE(LoadEarSprites());
    for (const G_SPRITE* sprite : {EarTileSprite.get(), EarLineSprite.get()}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->IsBound());
        // Masking ignores other state bits but demands both wrap bits, which the repeating tile
        // depends on.
        EXPECT_EQ(sprite->renderState & (KCRenderer::kStateWrapU | KCRenderer::kStateWrapV),
                  KCRenderer::kStateWrapU | KCRenderer::kStateWrapV);
    }
    EXPECT_EQ(Tile()->width, kTileWidth);
    EXPECT_EQ(Line()->height, kLineHeight);
    EXPECT_EQ(g_resources->Find("data data.xml")->referenceCount, 0);

    // Without the file: no sprites, and no message.
    g_resources->UnloadGroup("data");
    g_resources->PurgeUnused();
    g_resources->UnloadGroup("data");
    // Were the group still mounted, the failed load below would not prove anything about a missing
    // file.
    ASSERT_EQ(g_resources->FindGroup("data"), nullptr);
    EXPECT_FALSE(LoadEarSprites());
    EXPECT_TRUE(engine.platform.Boxes().empty());
}

TEST_F(ShellScreenEarsTest, AWideScreenGetsBandsLeftAndRight)
{
    ASSERT_TRUE(LoadEarSprites());
    // int(1920 / 1080 * 768) = 1365: margins of (1365 - 1024) / 2 = 170, tiles three times that.
    const std::vector<Band> bands = DrawOnDesktop(1920, 1080, true);
    // The order counts: right before left, tiles before lines. 170 * 3 = 510, so the right tile
    // ends at 1024 + 510 = 1534, and the lines keep their texture's width of 2.
    const std::vector<Band> expected = {
        {Tile(), 1024, 0, 1534, 768},
        {Tile(), -510, 0, 0, 768},
        {Line(), 1024, 0, 1026, 768},
        {Line(), -2, 0, 0, 768},
    };
    EXPECT_EQ(bands, expected);
    ASSERT_EQ(bands.size(), 4u);
    // One texel per pixel, so the tile repeats.
    EXPECT_FLOAT_EQ(bands[0].uRight, 510.0f / kTileWidth);
    // 768 / 4 = 192 repeats down, against 510 / 8 = 63.75 across.
    EXPECT_FLOAT_EQ(bands[0].vBottom, 768.0f / kTileHeight);
}

TEST_F(ShellScreenEarsTest, ATallScreenGetsBandsAboveAndBelow)
{
    ASSERT_TRUE(LoadEarSprites());
    // Here the tiles are not tripled: they are 128 high, which is (1024 - 768) / 2, and span the
    // picture's 1024, while the lines span 1280.
    const std::vector<Band> bands = DrawOnDesktop(1280, 1024, true);
    const std::vector<Band> expected = {
        {Tile(), 0, 768, 1024, 896},
        {Tile(), 0, -128, 1024, 0},
        {Line(), 0, 768, 1280, 771},
        {Line(), 0, -3, 1280, 0},
    };
    EXPECT_EQ(bands, expected);
}

TEST_F(ShellScreenEarsTest, AFourByThreeScreenHasBandsOfNoWidth)
{
    ASSERT_TRUE(LoadEarSprites());
    // The margin is (1024 - 1024) / 2 = 0, yet the tiles are still submitted as empty quads and
    // the lines still show.
    const std::vector<Band> bands = DrawOnDesktop(1024, 768, true);
    const std::vector<Band> expected = {
        {Tile(), 1024, 0, 1024, 768},
        {Tile(), 0, 0, 0, 768},
        {Line(), 1024, 0, 1026, 768},
        {Line(), -2, 0, 0, 768},
    };
    EXPECT_EQ(bands, expected);
}

TEST_F(ShellScreenEarsTest, AWindowShowsEdgesOnlyOnTouchPlatforms)
{
    ASSERT_TRUE(LoadEarSprites());
    config.edition.SetText("platform", "OSX");
    EXPECT_TRUE(DrawOnDesktop(1920, 1080, false).empty());
    config.edition.SetText("platform", "desktop");
    EXPECT_TRUE(DrawOnDesktop(1920, 1080, false).empty());
    config.edition.SetText("platform", "iOS");
    EXPECT_EQ(DrawOnDesktop(1920, 1080, false).size(), 4u);
    config.edition.SetText("platform", "Android");
    EXPECT_EQ(DrawOnDesktop(1920, 1080, false).size(), 4u);
}

TEST_F(ShellScreenEarsTest, NothingIsDrawnBeforeTheSpritesAreLoaded)
{
    // Drawing has to cope with both sprites null, and so does DeleteEarSprites in TearDown.
    EXPECT_TRUE(DrawOnDesktop(1920, 1080, true).empty());
}

} // namespace
} // namespace KAV
