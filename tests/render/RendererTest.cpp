/*
 * Runs the renderer against a null device and checks its frame cycle, recovery from a lost device,
 * textures and the path from screen to device coordinates. BeginFrame is the hub: it resets a lost
 * device, carries out texture work that other threads left waiting, and then clears and opens the
 * frame that EndFrame presents. The tests read return codes, the device's record and a count of
 * reset hooks. Textures may be made and released on any thread, but the device sees those changes
 * only when the main thread begins a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/KS_CALLBACK.h"
#include "engine/render/KCRenderer.h"
#include "tests/support/NullEngine.h"

using namespace KAV;
using KAV::testing::NullEngine;

namespace {

// Global because the hook lambda captures nothing and so cannot reach the fixture.
int g_deviceResets = 0;

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_deviceResets = 0;
        // Hooked before Start so that no reset can be missed. The count is cleared again
        // afterwards, leaving only the resets a test causes itself.
        engine.Hook(g_hooks.hookDeviceReset, [](intptr_t) { return ++g_deviceResets; });
        ASSERT_EQ(engine.Start(), -108);
        g_deviceResets = 0;
    }

    const std::string fixture = std::string(KAV_TEST_DATA_DIR) + "/orange-100x50.png";
    NullEngine engine;
};

// The refused second BeginFrame must not clear again, and the refused second EndFrame must not
// present again, so the record holds one of each.
TEST_F(RendererTest, FrameBeginsClearsAndPresents)
{
    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    EXPECT_EQ(g_renderer->BeginFrame(), -1); // already inside a frame
    EXPECT_EQ(g_renderer->EndFrame(), 0);
    EXPECT_EQ(g_renderer->EndFrame(), -1); // not inside a frame
    const auto& record = engine.Device().Recorded();
    EXPECT_EQ(record.clearColors, std::vector<uint32_t>{0xFF444444u});
    EXPECT_EQ(record.presents, 1);
}

// While the device is lost, BeginFrame returns -1 and does nothing more. Once it can be reset, the
// next call performs the reset, runs the hook and returns -110 without opening a frame; drawing
// resumes with the call after that.
TEST_F(RendererTest, LostDeviceSkipsFramesUntilItIsReset)
{
    engine.Device().SimulateLoss();
    EXPECT_EQ(g_renderer->BeginFrame(), -1);
    EXPECT_EQ(g_renderer->BeginFrame(), -1);
    engine.Device().SimulateResettable();
    EXPECT_EQ(g_renderer->BeginFrame(), -110);
    EXPECT_EQ(g_deviceResets, 1);
    EXPECT_EQ(g_renderer->currentStateWord, KCRenderer::kResetStateWord);
    EXPECT_EQ(g_renderer->BeginFrame(), 1);
    EXPECT_EQ(g_deviceResets, 1);
    EXPECT_EQ(engine.Device().Recorded().presents, 0);
}

// BeginFrame returns -110 whether the reset worked or not, so only the hook count tells the two
// apart. A failed reset leaves the device waiting, and the next frame tries again.
TEST_F(RendererTest, FailedResetIsTriedAgainAtTheNextFrame)
{
    engine.Device().SimulateResettable();
    engine.Device().FailResets(true);
    EXPECT_EQ(g_renderer->BeginFrame(), -110);
    EXPECT_EQ(g_deviceResets, 0);
    engine.Device().FailResets(false);
    EXPECT_EQ(g_renderer->BeginFrame(), -110);
    EXPECT_EQ(g_deviceResets, 1);
    EXPECT_EQ(g_renderer->BeginFrame(), 1);
}

// Loading gives back the shared default texture on failure instead of null. Callers may pass it to
// ReleaseTexture like any other, so that call must refuse it with -1, or one failed load could
// take it away from everyone.
TEST_F(RendererTest, TexturesHaveTheImageSizeAndFallBackToTheDefault)
{
    KS_TEXTURE* image = g_renderer->LoadTextureFile(fixture);
    ASSERT_NE(image, g_renderer->DefaultTexture());
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 50);

    std::ifstream file(fixture, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration; the empty
    // braces stand for the end-of-stream iterator.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    KS_TEXTURE* fromMemory = g_renderer->LoadTextureMemory(bytes.data(), bytes.size());
    EXPECT_EQ(fromMemory->width, 100);

    EXPECT_EQ(g_renderer->LoadTextureFile("no such file.png"), g_renderer->DefaultTexture());
    EXPECT_EQ(g_renderer->LoadTextureFile(""), g_renderer->DefaultTexture());
    const uint8_t garbage[] = {1, 2, 3, 4};
    EXPECT_EQ(g_renderer->LoadTextureMemory(garbage, sizeof garbage), g_renderer->DefaultTexture());
    EXPECT_EQ(g_renderer->DefaultTexture()->width, 16);

    EXPECT_EQ(g_renderer->ReleaseTexture(g_renderer->DefaultTexture()), -1);
    EXPECT_EQ(g_renderer->ReleaseTexture(nullptr), -1);
    EXPECT_EQ(g_renderer->ReleaseTexture(image), 1);
    EXPECT_EQ(g_renderer->ReleaseTexture(fromMemory), 1);
    EXPECT_EQ(g_renderer->TextureCount(), 1u); // only the default texture is left
    EXPECT_EQ(engine.Device().LiveTextures(), 1);
}

// Another thread gets a usable KS_TEXTURE at once, but upload and release wait for BeginFrame on
// the main thread. After the release two textures are still live, the default and this one, and
// the next frame brings that down to one.
TEST_F(RendererTest, TexturesMadeOffTheMainThreadAreUploadedByTheNextFrame)
{
    const int uploadsBefore = engine.Device().Recorded().uploads;
    KS_TEXTURE* texture = nullptr;
    std::thread loader([&] { texture = g_renderer->LoadTextureFile(fixture); });
    loader.join();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 100); // the size is known at once
    EXPECT_EQ(engine.Device().Recorded().uploads, uploadsBefore);
    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    EXPECT_EQ(engine.Device().Recorded().uploads, uploadsBefore + 1);
    g_renderer->EndFrame();

    std::thread releaser([&] { EXPECT_EQ(g_renderer->ReleaseTexture(texture), 1); });
    releaser.join();
    EXPECT_EQ(engine.Device().LiveTextures(), 2); // freed by the main thread only
    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    EXPECT_EQ(engine.Device().LiveTextures(), 1);
    g_renderer->EndFrame();
}

// A loader that decodes faster than frames upload holds back its next picture until the
// earlier ones are on the device, so that loading never keeps every decoded picture at once.
TEST_F(RendererTest, ALoaderWaitsForTheFramesToUploadALargePicture)
{
    const int uploadsBefore = engine.Device().Recorded().uploads;
    // Both values are shared between the loader and this thread, hence atomic. The start value of
    // -1 makes the check fail if the loader never gets as far as storing a count.
    std::atomic<bool> loading{true};
    std::atomic<int> uploadedBeforeTheSecondPicture{-1};
    std::thread loader([&] {
        EXPECT_NE(g_renderer->CreateTexture(1024, 1024), nullptr);
        EXPECT_NE(g_renderer->LoadTextureFile(fixture), nullptr);
        uploadedBeforeTheSecondPicture = engine.Device().Recorded().uploads - uploadsBefore;
        loading = false;
    });
    // The frames have to keep running while the loader works, since its second picture waits for
    // an upload that only BeginFrame performs. Joining first would leave both threads waiting.
    while (loading && g_renderer->BeginFrame() == 1)
        g_renderer->EndFrame();
    loader.join();
    EXPECT_GE(uploadedBeforeTheSecondPicture, 1);
    // The loop may end before the second picture is uploaded, so one more frame is needed to bring
    // the total to two.
    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    EXPECT_EQ(engine.Device().Recorded().uploads, uploadsBefore + 2);
    g_renderer->EndFrame();
}

// Row vector times world (camera) x view (flip) x projection, divided by w.
KS_VECTOR3 ToDevice(const float world[16], const float view[16], const float projection[16],
                    float x, float y)
{
    auto asMatrix = [](const float* values) {
        KS_MATRIX m;
        std::copy(values, values + 16, &m.m[0][0]);
        return m;
    };
    KS_MATRIX w = asMatrix(world), v = asMatrix(view), p = asMatrix(projection);
    KS_MATRIX wv, wvp;
    // The order matters: with row vectors the point meets the world matrix first, then the view,
    // then the projection.
    v.Multiply(wv, w);
    p.Multiply(wvp, wv);
    const float in[4] = {x, y, 0.0f, 1.0f};
    float out[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c] += in[r] * wvp.m[r][c];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

TEST_F(RendererTest, ScreenCornersLandOnTheDeviceCorners)
{
    // The frame must be open before the matrices are read from the record.
    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    const auto& record = engine.Device().Recorded();
    struct Corner {
        float x, y, deviceX, deviceY;
    };
    // Screen y grows downwards and device y upwards, so (0, 0) becomes (-1, 1). The device range
    // of 2 spans 1024 pixels, which makes half a pixel 1 / 1024 across and 1 / 768 down.
    for (const Corner& c : {Corner{0, 0, -1, 1}, Corner{1024, 0, 1, 1}, Corner{0, 768, -1, -1},
                            Corner{1024, 768, 1, -1}, Corner{512, 384, 0, 0}}) {
        const KS_VECTOR3 d = ToDevice(record.world, record.view, record.projection, c.x, c.y);
        // Within half a pixel.
        EXPECT_NEAR(d.x, c.deviceX, 1.0f / 1024) << c.x << "," << c.y;
        EXPECT_NEAR(d.y, c.deviceY, 1.0f / 768) << c.x << "," << c.y;
        EXPECT_GE(d.z, 0.0f);
        EXPECT_LE(d.z, 1.0f);
    }
    g_renderer->EndFrame();
}

TEST_F(RendererTest, LetterboxNarrowsThePictureOnAWideDesktop)
{
    // The desktop size comes first because the full-screen back buffer takes it over. A 1024 by
    // 768 picture at height 1080 is 1080 * 1024 / 768 = 1440 wide, so only the horizontal scale
    // shrinks.
    engine.platform.SetDesktopSize(1920, 1080);
    g_renderer->SetDisplayMode(1024, 768, true, true);
    EXPECT_EQ(engine.Device().Recorded().lastParams.backBufferWidth, 1920);
    EXPECT_FALSE(engine.Device().Recorded().lastParams.windowed);
    EXPECT_FLOAT_EQ(g_renderer->letterboxMatrix.m[0][0], 0.75f); // 1440 of 1920 pixels
    EXPECT_FLOAT_EQ(g_renderer->letterboxMatrix.m[1][1], 1.0f);
    EXPECT_EQ(g_deviceResets, 1);
}

// Even without a default texture the caller gets a KS_TEXTURE and not null, only with no device
// texture inside; the message box reports the problem.
TEST(RendererNoDefault, MissingDefaultTextureShowsTheBox)
{
    // Declared before the renderer, so it is destroyed after it. Start is not called, which is why
    // no device exists.
    NullEngine engine;
    KCRenderer renderer;
    // No device was made, so there is no default texture either.
    KS_TEXTURE* texture = renderer.LoadTextureFile("missing.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->texture, nullptr);
    ASSERT_EQ(engine.platform.Boxes().size(), 1u);
    EXPECT_EQ(engine.platform.Boxes()[0].text, "defaultTexture not exist!!!");
    EXPECT_EQ(engine.platform.Boxes()[0].caption, "error");
}

} // namespace
