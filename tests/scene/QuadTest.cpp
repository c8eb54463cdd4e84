/*
 * Checks a textured quad first by the values it holds and then by the draws it sends to a null
 * render device. The value tests bind small textures built on the stack and compare corners, UVs,
 * colours and transforms, with vertices running clockwise from the upper left. Whether the
 * transform is the quad's own or shared runs through them: a null argument gives the quad its own,
 * an address is taken as shared. The drawing tests start the engine instead, and what they draw is
 * read from the device's record after a flush.
 */
#include <gtest/gtest.h>

#include "engine/core/StringUtils.h"
#include "engine/render/KCRenderer.h"
#include "engine/scene/KS_QUAD.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

struct UV {
    float u, v;
};

// Callers pass a braced list for the four corners. A list with fewer pairs would still compile and
// compare the remaining corners with zero, so write out all four. Mismatches don't stop the loop,
// so one run reports each wrong corner by its index.
void ExpectUVs(const KS_QUAD& quad, const UV (&expected)[4])
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.vertices[i].u, expected[i].u) << "vertex " << i;
        EXPECT_FLOAT_EQ(quad.vertices[i].v, expected[i].v) << "vertex " << i;
    }
}

KS_TEXTURE MakeTexture(int width, int height)
{
    KS_TEXTURE texture;
    texture.width = width;
    texture.height = height;
    return texture;
}

TEST(QuadTest, PlainQuadIsInvisibleUntilBound)
{
    KS_QUAD quad;
    EXPECT_EQ(quad.vertexCount, 4);
    EXPECT_EQ(quad.indexCount, 6);
    // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal from the upper left to the lower right
    // corner.
    const uint16_t expected[kQuadIndexCount] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < kQuadIndexCount; ++i)
        EXPECT_EQ(quad.indices[i], expected[i]);
    EXPECT_EQ(quad.renderState, 0x2432u);
    EXPECT_EQ(quad.transform, nullptr);
    // Colour 0 has alpha 0, which is what keeps an unbound quad invisible. Binding below turns all
    // four corners opaque white.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(quad.vertices[i].color, 0u);

    KS_TEXTURE texture = MakeTexture(64, 32);
    ASSERT_EQ(quad.InitFromTexture(&texture, nullptr), 1);
    ASSERT_NE(quad.transform, nullptr);
    EXPECT_TRUE(quad.OwnsTransform());
    const float corners[4][2] = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.vertices[i].color, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(quad.vertices[i].x, corners[i][0]);
        EXPECT_FLOAT_EQ(quad.vertices[i].y, corners[i][1]);
    }
    ExpectUVs(quad, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

TEST(QuadTest, RegionsPlaceUVsAndRefuseNull)
{
    KS_TEXTURE texture = MakeTexture(128, 128);
    KS_TRANSFORM3 shared;
    KS_QUAD quad;
    // The four numbers after the size are left, top, right and bottom of the UV rectangle. The
    // size gives the corners and has no influence on these UVs.
    KS_TEXTURE_REGION region{&texture, 20, 10, 0.25f, 0.5f, 0.75f, 1.0f, false};
    ASSERT_EQ(quad.InitFromRegion(&region, &shared), 1);
    EXPECT_EQ(quad.transform, &shared);
    EXPECT_FALSE(quad.OwnsTransform());
    ExpectUVs(quad, {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}});

    // Turned, each corner takes the UV that the corner before it had: corner 0 now shows (0.25,
    // 1), which belonged to corner 3.
    region.rotated = true;
    ASSERT_EQ(quad.InitFromRegion(&region, &shared), 1);
    ExpectUVs(quad, {{0.25f, 1.0f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}});

    // A refused region must leave the earlier binding alone. The null transform passed here would
    // otherwise have replaced the shared one.
    EXPECT_EQ(quad.InitFromRegion(nullptr, nullptr), -1);
    KS_TEXTURE_REGION noTexture;
    EXPECT_EQ(quad.InitFromRegion(&noTexture, nullptr), -1);
    EXPECT_EQ(quad.texture, &texture);
    EXPECT_EQ(quad.transform, &shared);

    // A region without pixels is a degenerate quad at the origin.
    KS_TEXTURE_REGION empty{&texture, 0, 0};
    ASSERT_EQ(quad.InitFromRegion(&empty, nullptr), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.vertices[i].x, 0.0f);
        EXPECT_FLOAT_EQ(quad.vertices[i].y, 0.0f);
    }
}

TEST(QuadTest, CopiesOwnACopyOfAnOwnedTransformAndShareASharedOne)
{
    KS_QUAD owning;
    owning.SetTransform(nullptr);
    owning.transform->position.x = 12.0f;
    KS_QUAD ownCopy(owning);
    EXPECT_TRUE(ownCopy.OwnsTransform());
    // Two quads owning one address would both free it, so the copy needs an allocation of its own
    // with the same contents.
    EXPECT_NE(ownCopy.transform, owning.transform);
    EXPECT_EQ(ownCopy.transform->position.x, 12.0f);

    KS_TRANSFORM3 shared;
    KS_QUAD sharing;
    sharing.SetTransform(&shared);
    ownCopy = sharing; // the owned transform goes, the shared one is taken
    EXPECT_FALSE(ownCopy.OwnsTransform());
    EXPECT_EQ(ownCopy.transform, &shared);

    // The address is kept aside because it is compared again after the move, when the source no
    // longer has to hold it.
    KS_TRANSFORM3* const own = owning.transform;
    owning.SetTransform(own); // its own transform again: kept, still owned
    EXPECT_EQ(owning.transform, own);
    EXPECT_TRUE(owning.OwnsTransform());
    // A move hands over the allocation itself, so the address stays the same and ownership goes
    // with it.
    KS_QUAD moved(std::move(owning));
    EXPECT_EQ(moved.transform, own);
    EXPECT_TRUE(moved.OwnsTransform());
}

TEST(QuadTest, FramesOfAStrip)
{
    KS_TEXTURE texture = MakeTexture(500, 100);
    KS_QUAD quad(&texture, nullptr);
    // Five columns make each frame 1/5 = 0.2 wide. Frame 7 is column 7 % 5 = 2, so u runs from 0.4
    // to 0.6, and row 7 / 5 = 1, so v runs from 1 to 2.
    quad.SetFrame(5, 7); // column 2 of the row below the UV rectangle
    ExpectUVs(quad, {{0.4f, 1.0f}, {0.6f, 1.0f}, {0.6f, 2.0f}, {0.4f, 2.0f}});

    // On a rotated strip the frames advance along v: frame 2 of 5 covers v 0.4 to 0.6 and the full
    // range of u.
    quad.rotated = true;
    quad.SetFrame(5, 2);
    ExpectUVs(quad, {{0.0f, 0.6f}, {0.0f, 0.4f}, {1.0f, 0.4f}, {1.0f, 0.6f}});

    // A strip without columns counts as one column rather than dividing by zero.
    quad.rotated = false;
    quad.SetFrame(0, 0);
    ExpectUVs(quad, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

TEST(QuadTest, UVsFromSizeRepeatTheTexture)
{
    KS_TEXTURE texture = MakeTexture(64, 64);
    KS_QUAD quad;
    // The width loses its fraction before the division: 100 / 64 = 1.5625, where 100.7 would give
    // about 1.573. The height gives 32 / 64 = 0.5.
    KS_TEXTURE_REGION region{&texture, 100.7f, 32, 0, 0, 1, 1, false};
    ASSERT_EQ(quad.InitFromRegion(&region, nullptr), 1);
    quad.SetUVFromSize();
    ExpectUVs(quad, {{0, 0}, {1.5625f, 0}, {1.5625f, 0.5f}, {0, 0.5f}});

    KS_TEXTURE noPixels = MakeTexture(0, 0);
    quad.texture = &noPixels;
    quad.SetUVFromSize(); // shown once, no division by zero
    ExpectUVs(quad, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});

    // A size beyond 32 bits (a damaged description) saturates instead of overflowing.
    KS_TEXTURE_REGION huge{&texture, 3e9f, 32, 0, 0, 1, 1, false};
    ASSERT_EQ(quad.InitFromRegion(&huge, nullptr), 1);
    quad.texture = &texture;
    quad.SetUVFromSize();
    EXPECT_FLOAT_EQ(quad.vertices[1].u, 2147483647.0f / 64.0f);
}

TEST(QuadTest, AnchorsByName)
{
    KS_TEXTURE texture = MakeTexture(100, 50);
    KS_QUAD quad(&texture, nullptr);
    const struct {
        const char* name;
        float x, y;
    } cases[] = {{"HS_UL", 1, 2},    {"HS_MU", 51, 2},   {"HS_UR", 101, 2}, {"HS_ML", 1, 27},
                 {"HS_MID", 51, 27}, {"HS_MR", 101, 27}, {"HS_DL", 1, 52},  {"HS_MD", 51, 52},
                 {"HS_DR", 101, 52}, {"HS_NONE", 51, 27}};
    // The offset (1, 2) is added to the anchor of the 100 by 50 quad: HS_MU is (50, 0) and gives
    // (51, 2). Each call starts from the corners, so offsets don't add up over the loop. HS_NONE
    // lands on the centre.
    for (const auto& c : cases) {
        quad.SetHotSpot(HotSpotFromName(c.name), 1, 2);
        EXPECT_FLOAT_EQ(quad.transform->pivot.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(quad.transform->pivot.y, c.y) << c.name;
    }
    // A code outside the known ones also falls back to the centre.
    quad.SetHotSpot(42, 0, 0);
    EXPECT_FLOAT_EQ(quad.transform->pivot.x, 50);
    EXPECT_FLOAT_EQ(quad.transform->pivot.y, 25);
}

class QuadDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This result is the expected one here and not a failure: the renderer is used right after
        // it.
        ASSERT_EQ(engine.Start(), -108);
        texture = g_renderer->CreateTexture(10, 10);
        ASSERT_NE(texture, nullptr);
        // Draws recorded during start-up would spoil the counts below.
        engine.Device().ForgetDraws();
    }
    const std::deque<KCNullRenderDevice::Draw>& Draws() { return engine.Device().Recorded().draws; }

    testing::NullEngine engine;
    KS_TEXTURE* texture = nullptr;
};

TEST_F(QuadDrawTest, DrawAtPlacesOnceAndRestoresTheTransform)
{
    KS_QUAD quad(texture, nullptr);
    quad.transform->position = {5, 6, 7};
    quad.transform->scale = {3, 0, 9};
    // Corner 2 is (10, 10) in the quad, so it lands at 100 + 10 * 2 = 120 and 200 + 10 * 2 = 220.
    // The quad's own position and scale take no part in this draw.
    quad.DrawAt(100, 200, 0, 2, 0); // y scale 0: both scales 2
    g_renderer->Flush();
    ASSERT_EQ(Draws().size(), 1u);
    const KCNullRenderDevice::Draw& draw = Draws().back();
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(draw.vertices[2].x, 120);
    EXPECT_FLOAT_EQ(draw.vertices[2].y, 220);

    EXPECT_FLOAT_EQ(quad.transform->position.x, 5);
    EXPECT_FLOAT_EQ(quad.transform->position.y, 6);
    // Only x and y survive the call: z comes back as 0 instead of 7, and the z scale as 1 instead
    // of 9.
    EXPECT_FLOAT_EQ(quad.transform->position.z, 0);
    EXPECT_FLOAT_EQ(quad.transform->scale.x, 3);
    EXPECT_FLOAT_EQ(quad.transform->scale.y, 3); // a saved y scale of 0 comes back as x
    EXPECT_FLOAT_EQ(quad.transform->scale.z, 1);
}

TEST_F(QuadDrawTest, QuadsOfOneTextureAndStateShareOneDraw)
{
    KS_QUAD first(texture, nullptr);
    KS_QUAD second(texture, nullptr);
    first.DrawAt(0, 0, 0, 1, 1);
    second.DrawAt(50, 0, 0, 1, 1);
    g_renderer->Flush();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws().back().vertexCount, 8);
    EXPECT_EQ(Draws().back().indexCount, 12);
    EXPECT_NE(Draws().back().texture, nullptr);

    // Without a texture the bound bit goes and the quad draws untextured.
    EXPECT_EQ(second.SetTexture(nullptr), 1);
    EXPECT_EQ(second.renderState & KCRenderer::kStateTextureBound, 0u);
    first.DrawAt(0, 0, 0, 1, 1);
    second.DrawAt(50, 0, 0, 1, 1);
    g_renderer->Flush();
    // The record wasn't cleared, so this is the one draw from before plus two new ones. The
    // differing textures keep the quads from sharing a batch.
    ASSERT_EQ(Draws().size(), 3u);
    EXPECT_EQ(Draws().back().texture, nullptr);
}

} // namespace
} // namespace KAV
