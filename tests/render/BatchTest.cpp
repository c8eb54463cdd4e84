/*
 * Checks how the renderer gathers meshes into batches and when a batch reaches the device. A mesh,
 * a texture and a state word go into Draw, which keeps the mesh queued until a flush; the null
 * device's record then shows what was drawn and under which states. Other tests call ApplyState
 * directly and read the device states back, because a word acts through the bits that differ from
 * the word before it. The last tests send linked particles through the point ring. The steps of a
 * test share one renderer and its current word, so their order matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/render/KCRenderer.h"
#include "tests/support/NullEngine.h"

using namespace KAV;
using KAV::testing::NullEngine;

namespace {

// 0x2432 is primitive group 2 in bits 12 to 14 (triangles), bit 10 (texture bound), filter group 3
// in bits 4 to 7 and bit 1 (blending). Bit 17 is clear, which selects the second camera.
constexpr uint32_t kQuadWord = 0x2432;     // what textured quads start from
// 0x3416 is primitive group 3 (point sprites), bit 10 (texture bound), filter group 1, bit 2
// (additive) and bit 1 (blending).
constexpr uint32_t kParticleWord = 0x3416; // what particle systems start from
// Two triangles sharing the diagonal from corner 0 to corner 2, so four vertices need six indices.
constexpr std::array<uint16_t, 6> kQuadIndices = {0, 1, 2, 0, 2, 3};

using Quad = std::array<KS_BATCH_VERTEX, 4>;

// Builds a square of side 10 with its first corner at (x, y), its corners in the order
// kQuadIndices relies on. Dividing the corner offsets by 10 makes u and v run from 0 to 1.
Quad MakeQuad(float x, float y, uint32_t color = 0xFF102030)
{
    Quad quad;
    const float corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = x + corners[i][0];
        quad[i].y = y + corners[i][1];
        quad[i].nz = -1.0f;
        quad[i].color = color;
        quad[i].u = corners[i][0] / 10;
        quad[i].v = corners[i][1] / 10;
    }
    return quad;
}

// gtest builds a new fixture object for each test, so each one starts with its own engine, the
// reset state word and an empty queue.
class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without a
        // started engine and both textures.
        ASSERT_EQ(engine.Start(), -108);
        textureA = g_renderer->CreateTexture(8, 8);
        textureB = g_renderer->CreateTexture(8, 8);
        ASSERT_NE(textureA, nullptr);
        ASSERT_NE(textureB, nullptr);
        // Drops whatever start-up drew, so that Draws() holds only what the test itself causes.
        engine.Device().ForgetDraws();
    }

    // Quad and word live only until this returns, while the device may draw them at a later flush.
    // The tests therefore also depend on Draw copying what it queues.
    void DrawQuad(KS_TEXTURE* texture, uint32_t word, float x = 0, float y = 0)
    {
        const Quad quad = MakeQuad(x, y);
        g_renderer->Draw(quad.data(), texture, &word, 4, kQuadIndices.data(), 6);
    }

    // A reference to the live record, not a snapshot: the same call gives a longer list after the
    // next flush and an empty one after ForgetDraws.
    const std::deque<KCNullRenderDevice::Draw>& Draws() { return engine.Device().Recorded().draws; }

    // The state word 0x20002 with another filter group.
    static uint32_t FilterWord(uint32_t filter)
    {
        // The reset word has filter group 0, so OR is enough to put the group in: filter 3 gives
        // 0x20032.
        return KCRenderer::kResetStateWord | filter << 4;
    }

    NullEngine engine;
    KS_TEXTURE* textureA = nullptr;
    KS_TEXTURE* textureB = nullptr;
};

// The first quad occupies vertices 0 to 3, so the second one's indices 0, 1, 2, 0, 2, 3 must be
// stored with 4 added. Without that both would draw the first square. Twelve indices make the four
// triangles.
TEST_F(BatchTest, TwoQuadsShareOneDrawWithTheSecondIndicesOffset)
{
    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    DrawQuad(textureA, kQuadWord);
    DrawQuad(textureA, kQuadWord, 20, 0);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(g_renderer->EndFrame(), 0); // the end of the frame draws what is queued

    ASSERT_EQ(Draws().size(), 1u);
    const KCNullRenderDevice::Draw& draw = Draws()[0];
    EXPECT_FALSE(draw.fromPointRing);
    EXPECT_EQ(draw.primitive, KE_PRIMITIVE::TriangleList);
    EXPECT_EQ(draw.primitiveCount, 4);
    EXPECT_EQ(draw.vertexCount, 8);
    EXPECT_EQ(draw.indexCount, 12);
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(draw.texture, textureA->texture);
    // The vertices are in screen space already; the world matrix is the camera's view.
    ASSERT_EQ(g_renderer->currentCamera, g_renderer->secondCamera);
    EXPECT_EQ(0,
              std::memcmp(draw.world, &g_renderer->currentCamera->view.m[0][0], sizeof draw.world));
    // drawCalls counts calls to Draw, not draws on the device. The state changes once, from the
    // reset word to kQuadWord; the second quad brings an equal word.
    EXPECT_EQ(g_renderer->drawCalls, 2);
    EXPECT_EQ(g_renderer->flushes, 1);
    EXPECT_EQ(g_renderer->stateChanges, 1);
}

// Each case queues a plain quad and then one that differs in a single respect. If the difference
// counts, the first quad goes out alone and the second stays queued; if not, both wait in one
// batch of 8 vertices.
TEST_F(BatchTest, OnlyAChangeOfComparedBitsOrTextureFlushes)
{
    struct Case {
        const char* what;
        uint32_t word;
        bool otherTexture;
        bool flushes;
    };
    const Case cases[] = {
        {"same word and texture", kQuadWord, false, false},
        {"bit 18 alone", kQuadWord | KCRenderer::kStateAntialias, false, false},
        {"bit 0", kQuadWord | 0x1, false, true},
        {"bit 3, compared only", kQuadWord | 0x8, false, true},
        {"bit 8, compared only", kQuadWord | 0x100, false, true},
        {"bit 17", kQuadWord | KCRenderer::kStateDefaultCamera, false, true},
        {"another texture", kQuadWord, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This drawn and flushed quad makes kQuadWord and textureA current whatever the previous
        // case left behind, so the comparison below starts from a known state.
        DrawQuad(textureA, kQuadWord);
        g_renderer->Flush();
        engine.Device().ForgetDraws();
        const KS_DEVICE_STATE before = g_renderer->DeviceState();

        DrawQuad(textureA, kQuadWord);
        DrawQuad(c.otherTexture ? textureB : textureA, c.word);
        if (c.flushes) {
            ASSERT_EQ(Draws().size(), 1u);
            EXPECT_EQ(Draws()[0].vertexCount, 4);
            EXPECT_EQ(g_renderer->queuedVertices, 4);
        } else {
            EXPECT_TRUE(Draws().empty());
            EXPECT_EQ(g_renderer->queuedVertices, 8);
            // Not applied at all: neither antialiasing nor the current word moved.
            EXPECT_EQ(g_renderer->DeviceState(), before);
            EXPECT_EQ(g_renderer->currentStateWord, kQuadWord);
        }
        g_renderer->Flush();
    }
}

// Bit 18 takes no part in comparing words, so a word that differs only there is not applied. It
// takes effect along with the next compared change, here the filter group going from 3 to 2.
TEST_F(BatchTest, AntialiasingFollowsBit18OnlyWithAnAppliedChange)
{
    DrawQuad(textureA, kQuadWord);
    EXPECT_FALSE(g_renderer->DeviceState().multisample);
    DrawQuad(textureA, kQuadWord | KCRenderer::kStateAntialias);
    EXPECT_FALSE(g_renderer->DeviceState().multisample);
    DrawQuad(textureA, (kQuadWord | KCRenderer::kStateAntialias) ^ 0x10); // filter 2 as well
    EXPECT_TRUE(g_renderer->DeviceState().multisample);
    EXPECT_TRUE(g_renderer->DeviceState().antialiasedLines);
}

// The group decides how the same six indices are read: 6 points, 6 / 2 = 3 lines or 6 / 3 = 2
// triangles. Groups 4 and 7 draw nothing, yet the flush is counted and the queue emptied.
TEST_F(BatchTest, PrimitiveGroupChoosesWhatAFlushDraws)
{
    struct Case {
        uint32_t group;
        bool drawn;
        KE_PRIMITIVE primitive;
        int count; // of one quad's six indices
        bool sprites;
    };
    const Case cases[] = {
        {0, true, KE_PRIMITIVE::PointList, 6, false},
        {1, true, KE_PRIMITIVE::LineList, 3, false},
        {2, true, KE_PRIMITIVE::TriangleList, 2, false},
        {3, true, KE_PRIMITIVE::PointList, 6, true},
        {4, false, {}, 0, false},
        {7, false, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        engine.Device().ForgetDraws();
        // Read before DrawQuad, which changes the state in each case. The count still rises by
        // only one, so a state change that finds the queue empty does not count as a flush.
        const int flushesBefore = g_renderer->flushes;
        // Clearing the old group first matters, since OR alone would merge the two: group 1 over
        // the quad's 2 would become 3. For group 3 the result is 0x3432.
        DrawQuad(textureA, (kQuadWord & ~KCRenderer::kStatePrimitiveMask) | c.group << 12);
        g_renderer->Flush();
        EXPECT_EQ(g_renderer->flushes, flushesBefore + 1);
        EXPECT_EQ(g_renderer->queuedVertices, 0); // emptied whether drawn or not
        EXPECT_EQ(g_renderer->queuedIndices, 0);
        ASSERT_EQ(Draws().size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(Draws()[0].primitive, c.primitive);
            EXPECT_EQ(Draws()[0].primitiveCount, c.count);
            EXPECT_EQ(Draws()[0].state.pointSprites, c.sprites);
        }
    }
}

// 2048 quads give 2048 * 4 = 8192 vertices and 2048 * 6 = 12288 indices, which still fit. One more
// would make 8196 vertices, so the full batch goes out first and the new quad starts the next one
// with 4 vertices and 6 indices.
TEST_F(BatchTest, TheQuadThatNoLongerFitsFlushesBeforeIt)
{
    for (int i = 0; i < 2048; ++i)
        DrawQuad(textureA, kQuadWord);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(g_renderer->queuedVertices, 8192);

    DrawQuad(textureA, kQuadWord);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].vertexCount, 8192);
    EXPECT_EQ(Draws()[0].indexCount, 12288);
    EXPECT_EQ(Draws()[0].indices.back(), 8191);
    EXPECT_EQ(g_renderer->queuedVertices, 4);
    EXPECT_EQ(g_renderer->queuedIndices, 6);
}

TEST_F(BatchTest, MeshIndexingPastItsOwnVerticesIsLeftOut)
{
    DrawQuad(textureA, kQuadWord);
    const Quad quad = MakeQuad(0, 0);
    // A mesh of 4 vertices may use indices 0 to 3. Behind the queued quad, index 4 would become 8
    // and point at a vertex that belongs to whichever mesh is queued next. The mesh is refused as
    // a whole, leaving both counts as they were.
    const uint16_t stray[] = {0, 1, 4};
    g_renderer->Draw(quad.data(), textureA, &kQuadWord, 4, stray, 3);
    EXPECT_EQ(g_renderer->queuedVertices, 4);
    EXPECT_EQ(g_renderer->queuedIndices, 6);
    g_renderer->Draw(quad.data(), textureA, nullptr, 4, kQuadIndices.data(), 6);
    EXPECT_EQ(g_renderer->queuedVertices, 4); // no state word: nothing at all
}

// With row vectors the translation sits in row 3 and m[r][c] carries input r into output c. The
// point (1, 2) therefore becomes x = -3 * 2 + 10 = 4 and y = 2 * 1 + 20 = 22. A transposed product
// would give other values, as the matrix is not symmetric.
TEST_F(BatchTest, PositionsAreTransformedByTheCurrentMatrixAsRowVectors)
{
    KS_MATRIX& m = g_renderer->currentMatrix;
    m = KS_MATRIX::Identity();
    m.m[0][0] = 0;
    m.m[0][1] = 2; // x' = -3y + 10, y' = 2x + 20, z' = z + 5
    m.m[1][0] = -3;
    m.m[1][1] = 0;
    m.m[3][0] = 10;
    m.m[3][1] = 20;
    m.m[3][2] = 5;
    // A colour other than MakeQuad's default, so the check below shows that the vertex's own
    // colour arrives.
    Quad quad = MakeQuad(0, 0, 0x80FF0000);
    quad[2].x = 1;
    quad[2].y = 2;
    g_renderer->Draw(quad.data(), textureA, &kQuadWord, 4, kQuadIndices.data(), 6);
    g_renderer->Flush();

    ASSERT_EQ(Draws().size(), 1u);
    const KS_BATCH_VERTEX& moved = Draws()[0].vertices[2];
    EXPECT_FLOAT_EQ(moved.x, 4);
    EXPECT_FLOAT_EQ(moved.y, 22);
    EXPECT_FLOAT_EQ(moved.z, 5);
    // Everything but the position is copied as it is.
    EXPECT_EQ(moved.nz, -1.0f);
    EXPECT_EQ(moved.color, 0x80FF0000u);
    EXPECT_EQ(moved.u, quad[2].u);
    EXPECT_EQ(moved.v, quad[2].v);
    EXPECT_EQ(quad[2].x, 1); // the caller's mesh is not touched
}

// The difference is the XOR of both words with its low byte replaced by a flag: 1 if any of bits 0
// to 17 differ, else 0. For 0x2432 and 0x2632 the XOR is 0x200 and the result 0x201. For 0x62432
// bits 17 and 18 differ, and bit 17 sets the flag: 0x60001. Words are equal when the flag is 0,
// even if higher bits remain.
TEST(BatchStateWord, DiffKeepsTheHighBitsAndFlagsBits0To17InTheLowByte)
{
    struct Case {
        uint32_t a, b, diff;
        bool equal;
    };
    const Case cases[] = {
        {0x2432, 0x2432, 0x0, true},       {0x2432, 0x42432, 0x40000, true}, // bit 18 takes no part
        {0x2432, 0x82432, 0x80000, true}, // neither do the bits above it
        {0x2432, 0x2422, 0x1, false},     // a filter change lives in the low byte
        {0x2432, 0x2433, 0x1, false},      {0x2432, 0x2632, 0x201, false},
        {0x2432, 0x62432, 0x60001, false}, {0xFF, 0x00, 0x1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.a << " " << c.b);
        EXPECT_EQ(KCRenderer::StateDiff(c.a, c.b), c.diff);
        EXPECT_EQ(KCRenderer::StateEqual(c.a, c.b), c.equal);
    }
}

// ApplyState acts on bits that change, so blending depends on the path taken and not on the word
// alone: 0x20002 appears twice below, first with blending off and then on. The steps must stay in
// this order, each starting from the word before it.
TEST_F(BatchTest, BlendingOffStaysOffUntilBit1ItselfChanges)
{
    struct Step {
        uint32_t word;
        bool blending;
    };
    const Step steps[] = {
        {0x20003, false},                   // bit 0 turns on: blending off
        {0x20001, false}, {0x20003, false}, // bit 1 back while bit 0 stays: not switched on
        {0x20002, false},                   // bit 0 cleared, bit 1 unchanged: still off
        {0x20000, false}, {0x20002, true},  // bit 1 turns on
    };
    ASSERT_TRUE(g_renderer->DeviceState().blending);
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << std::hex << step.word);
        EXPECT_TRUE(g_renderer->ApplyState(step.word));
        EXPECT_EQ(g_renderer->DeviceState().blending, step.blending);
    }
    EXPECT_FALSE(g_renderer->ApplyState(0x20002)); // equal: nothing applied
}

// Each step needs a filter group different from the one before, or ApplyState would find equal
// words and return false. Groups 5 and 15 follow different filters to show that they keep whatever
// was set, linear in one case and anisotropic in the other.
TEST_F(BatchTest, FilterGroupsFollowTheirTransitions)
{
    using F = KE_TEXTURE_FILTER;
    struct Step {
        uint32_t filter;
        F min, mag;
    };
    const Step steps[] = {
        {1, F::Point, F::Point},
        {2, F::Linear, F::Linear},
        {5, F::Linear, F::Linear}, // 4 to 15 leave the filter alone
        {0, F::Point, F::Point},   // from 5: point again
        {3, F::Anisotropic, F::Anisotropic},
        {15, F::Anisotropic, F::Anisotropic},
        {1, F::Point, F::Point},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.filter);
        ASSERT_TRUE(g_renderer->ApplyState(FilterWord(step.filter)));
        EXPECT_EQ(g_renderer->DeviceState().minFilter, step.min);
        EXPECT_EQ(g_renderer->DeviceState().magFilter, step.mag);
    }
}

TEST_F(BatchTest, AnisotropicFallsBackToLinearWhereTheDeviceLacksIt)
{
    // The capabilities change before the reset, so the renderer sets itself up again on a device
    // that already has them. The reset also brings back filter group 0, which makes group 3 an
    // applied change.
    engine.Device().SetCapabilities({true, false}); // minification only
    g_renderer->ResetDevice();
    ASSERT_TRUE(g_renderer->ApplyState(FilterWord(3)));
    EXPECT_EQ(g_renderer->DeviceState().minFilter, KE_TEXTURE_FILTER::Anisotropic);
    EXPECT_EQ(g_renderer->DeviceState().magFilter, KE_TEXTURE_FILTER::Linear);
}

// Bit 2 is additive, bit 9 the depth test, bit 11 lighting, and bits 15 and 16 choose the
// addressing. 0x30202, for instance, has address group 2 (u clamped, v and w wrapped) and bit 9.
// Bit 17 is set throughout, so the camera stays the same.
TEST_F(BatchTest, OtherGroupsSetTheirDeviceStates)
{
    using A = KE_TEXTURE_ADDRESS;
    struct Case {
        uint32_t word;
        bool additive, depth, lighting, sprites;
        A u, v, w;
    };
    const Case cases[] = {
        {0x20002, false, false, false, false, A::Clamp, A::Clamp, A::Clamp},
        {0x28006, true, false, false, false, A::Wrap, A::Clamp, A::Wrap},
        {0x30202, false, true, false, false, A::Clamp, A::Wrap, A::Wrap},
        {0x38802, false, false, true, false, A::Wrap, A::Wrap, A::Wrap},
        {0x23002, false, false, false, true, A::Clamp, A::Clamp, A::Clamp},
    };
    g_renderer->ApplyState(0x20012); // make the first case an applied change
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.word);
        ASSERT_TRUE(g_renderer->ApplyState(c.word));
        const KS_DEVICE_STATE& state = g_renderer->DeviceState();
        EXPECT_EQ(state.additive, c.additive);
        EXPECT_EQ(state.depthTest, c.depth);
        EXPECT_EQ(state.lighting, c.lighting);
        EXPECT_EQ(state.pointSprites, c.sprites);
        EXPECT_EQ(state.addressU, c.u);
        EXPECT_EQ(state.addressV, c.v);
        EXPECT_EQ(state.addressW, c.w);
    }
    // Each lighting change also switches specular on and normalisation off.
    EXPECT_TRUE(g_renderer->DeviceState().specular);
    EXPECT_FALSE(g_renderer->DeviceState().normalizeNormals);
}

// Each camera switch must set the projection exactly once, and queued meshes must leave before it,
// or they would be drawn through the wrong camera. The pre-increments keep the expected total, so
// an extra projection from the unchanged word in between would show up too.
TEST_F(BatchTest, CameraBitFlushesAndSetsTheProjection)
{
    const auto& record = engine.Device().Recorded();
    ASSERT_EQ(g_renderer->currentCamera, g_renderer->defaultCamera);
    int projections = record.projectionsSet;

    DrawQuad(textureA, kQuadWord); // bit 17 clear: the second camera
    EXPECT_EQ(g_renderer->currentCamera, g_renderer->secondCamera);
    EXPECT_EQ(record.projectionsSet, ++projections);

    ASSERT_TRUE(g_renderer->ApplyState(kQuadWord | KCRenderer::kStateDefaultCamera));
    EXPECT_EQ(Draws().size(), 1u); // the queued quad went out under the camera it was made for
    EXPECT_EQ(g_renderer->queuedVertices, 0);
    EXPECT_EQ(g_renderer->currentCamera, g_renderer->defaultCamera);
    EXPECT_EQ(record.projectionsSet, ++projections);

    DrawQuad(textureA, kQuadWord | KCRenderer::kStateDefaultCamera);
    ASSERT_TRUE(g_renderer->ApplyState(kQuadWord));
    EXPECT_EQ(Draws().size(), 2u);
    EXPECT_EQ(g_renderer->currentCamera, g_renderer->secondCamera);
    EXPECT_EQ(record.projectionsSet, ++projections);
}

// A texture reaches the device only if bit 10 is set and a texture is given. The first quad lacks
// the bit, the second the texture. Each quad differs from the one before in word or texture, hence
// three separate draws.
TEST_F(BatchTest, TextureIsBoundOnlyWithBit10)
{
    DrawQuad(textureA, kQuadWord & ~KCRenderer::kStateTextureBound);
    DrawQuad(nullptr, kQuadWord);
    DrawQuad(textureA, kQuadWord);
    g_renderer->Flush();
    ASSERT_EQ(Draws().size(), 3u);
    EXPECT_EQ(Draws()[0].texture, nullptr);
    EXPECT_EQ(Draws()[1].texture, nullptr);
    EXPECT_EQ(Draws()[2].texture, textureA->texture);
}

// --- point sprites ----------------------------------------------------------------------

class PointSpriteTest : public BatchTest {
protected:
    // A linked list of `count` particles, the first one first.
    KS_PARTICLE* MakeParticles(int count)
    {
        // Refills the vector, so pointers from an earlier call no longer hold a valid list. All
        // elements exist before the links are made, because growing the vector later could move
        // them.
        particles.assign(static_cast<size_t>(count), KS_PARTICLE{});
        for (int i = 0; i < count; ++i) {
            KS_PARTICLE& p = particles[static_cast<size_t>(i)];
            p.x = static_cast<float>(i);
            p.y = 2.0f * static_cast<float>(i);
            p.size = 16.0f;
            // A different colour for each particle makes mix-ups visible: particle 2 has
            // 0x80FFFFFD.
            p.color = 0x80FFFFFFu - static_cast<uint32_t>(i);
            p.next = i + 1 < count ? &particles[static_cast<size_t>(i) + 1] : nullptr;
        }
        return count > 0 ? particles.data() : nullptr;
    }

    // Owns the particles that the returned list points into, so it must outlive the drawing.
    std::vector<KS_PARTICLE> particles;
};

// The ring has 4096 points and is filled in chunks of 512. The position moves on by a whole chunk
// however few points are in it, and a full chunk is followed by another even if nothing is left:
// 512 particles from 0 make one draw but end at 1024. An empty list likewise draws nothing and
// moves from 1024 to 1536. Position 4096 is kept as it is and wraps to 0 when the next chunk
// starts.
TEST_F(PointSpriteTest, ParticlesAreDrawnInChunksThroughTheRing)
{
    struct Chunk {
        int first, count;
    };
    struct Case {
        int startPosition, particles;
        std::vector<Chunk> chunks;
        int endPosition;
    };
    const Case cases[] = {
        {0, 1000, {{0, 512}, {512, 488}}, 1024},
        {0, 512, {{0, 512}}, 1024},
        {3584, 1, {{3584, 1}}, 4096},
        {4096, 1, {{0, 1}}, 512},                 // the ring restarts at 4096
        {3584, 600, {{3584, 512}, {0, 88}}, 512}, // and inside a call
        {1024, 0, {}, 1536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startPosition << " " << c.particles);
        engine.Device().ForgetDraws();
        g_renderer->pointWritePosition = c.startPosition;
        g_renderer->DrawPointSprites(MakeParticles(c.particles), textureA, kParticleWord);
        ASSERT_EQ(Draws().size(), c.chunks.size());
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_TRUE(Draws()[i].fromPointRing);
            EXPECT_EQ(Draws()[i].firstPoint, c.chunks[i].first);
            EXPECT_EQ(Draws()[i].vertexCount, c.chunks[i].count);
        }
        EXPECT_EQ(g_renderer->pointWritePosition, c.endPosition);
    }
}

// Only the position goes through the matrix: particle 2 at (2, 4) lands at (102, 4), while its
// size stays 16.
TEST_F(PointSpriteTest, PointsCarryTheParticlesTransformedWithTheirStates)
{
    g_renderer->currentMatrix.m[3][0] = 100;
    g_renderer->DrawPointSprites(MakeParticles(3), textureA, kParticleWord);
    ASSERT_EQ(Draws().size(), 1u);
    const KCNullRenderDevice::Draw& draw = Draws()[0];
    ASSERT_EQ(draw.points.size(), 3u);
    EXPECT_FLOAT_EQ(draw.points[2].x, 102);
    EXPECT_FLOAT_EQ(draw.points[2].y, 4);
    EXPECT_EQ(draw.points[2].size, 16.0f);
    EXPECT_EQ(draw.points[2].color, 0x80FFFFFDu);
    EXPECT_EQ(draw.texture, textureA->texture);
    EXPECT_TRUE(draw.state.pointSprites);
    EXPECT_TRUE(draw.state.additive);
    EXPECT_EQ(g_renderer->currentStateWord, kParticleWord);
}

// Both calls use the same state word, so only the texture tells them apart. If the point path did
// not record textureB as current, the following quad with textureA would look unchanged and be
// drawn with the wrong texture.
TEST_F(PointSpriteTest, ThePointTextureBecomesTheBatchTexture)
{
    // A quad left queued goes out first, with its own texture and states.
    DrawQuad(textureA, kQuadWord);
    g_renderer->DrawPointSprites(MakeParticles(1), textureB, kQuadWord);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].texture, textureA->texture);
    EXPECT_FALSE(Draws()[0].fromPointRing);
    EXPECT_EQ(Draws()[1].texture, textureB->texture);
    EXPECT_EQ(g_renderer->currentTexture, textureB);

    // The same word with the quad's texture again must draw with that texture.
    DrawQuad(textureA, kQuadWord);
    g_renderer->Flush();
    ASSERT_EQ(Draws().size(), 3u);
    EXPECT_EQ(Draws()[2].texture, textureA->texture);
}

} // namespace
