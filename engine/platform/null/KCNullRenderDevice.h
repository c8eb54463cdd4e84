#pragma once
// A drawing device that draws nothing and records what it was asked to do, so unit tests
// can check frames, resets, textures and batching without a display. A test can make it
// lose itself.

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/platform/KIRenderDevice.h"

namespace KAV {

class KCNullRenderDevice : public KIRenderDevice {
public:
    // One draw as the device received it, with copies of what it drew.
    struct Draw {
        bool fromPointRing = false; // DrawPoints; else DrawIndexed
        KE_PRIMITIVE primitive = KE_PRIMITIVE::TriangleList;
        int primitiveCount = 0;
        int vertexCount = 0; // points drawn, for the point ring
        int indexCount = 0;
        int firstPoint = 0; // position in the point ring
        KIDeviceTexture* texture = nullptr;
        KS_DEVICE_STATE state;
        float world[16] = {};
        std::vector<KS_BATCH_VERTEX> vertices;
        std::vector<uint16_t> indices;
        std::vector<KS_POINT_VERTEX> points;
    };
    // Only the latest draws are kept, so a long run on the null device stays small.
    static constexpr size_t kKeptDraws = 1024;

    struct Record {
        int resets = 0;
        int failedResets = 0;
        int scenesBegun = 0;
        int scenesEnded = 0;
        int presents = 0;
        std::vector<uint32_t> clearColors;
        int uploads = 0;
        KS_PRESENT_PARAMS lastParams;
        float projection[16] = {};
        float view[16] = {};
        float world[16] = {};
        int projectionsSet = 0;
        int drawsReceived = 0;  // every draw, including those no longer kept
        std::deque<Draw> draws; // the latest draws, oldest first
    };

    // Scripting: the next tests of the cooperative level report this state.
    void SimulateLoss() { m_level = DeviceLost; }
    void SimulateResettable() { m_level = DeviceNotReset; }
    void FailResets(bool fail) { m_failResets = fail; }
    void FailBeginScene(bool fail) { m_failBeginScene = fail; }
    void SetCapabilities(const KS_DEVICE_CAPS& caps) { m_caps = caps; }
    void ForgetDraws() { m_record.draws.clear(); }

    const Record& Recorded() const { return m_record; }
    // Device textures alive now (made on any thread, freed on the main thread).
    int LiveTextures() const { return m_liveTextures.load(); }

    bool Reset(const KS_PRESENT_PARAMS& params) override;
    CooperativeLevel TestCooperativeLevel() override { return m_level; }
    bool BeginScene() override;
    bool Clear(uint32_t argb, float depth, uint32_t stencil) override;
    void EndScene() override { ++m_record.scenesEnded; }
    void Present() override { ++m_record.presents; }
    void SetProjection(const float matrix[16]) override;
    void SetView(const float matrix[16]) override;
    void SetWorld(const float matrix[16]) override;
    std::unique_ptr<KIDeviceTexture> NewTexture(int width, int height) override;
    void UploadTexture(KIDeviceTexture* texture, const uint8_t* rgba) override;
    KS_DEVICE_CAPS Capabilities() const override { return m_caps; }
    void DrawIndexed(const KS_INDEXED_PRIMITIVES& batch, KIDeviceTexture* texture,
                     const KS_DEVICE_STATE& state) override;
    void DrawPoints(const KS_POINT_VERTEX* ring, int first, int count, KIDeviceTexture* texture,
                    const KS_DEVICE_STATE& state) override;

private:
    Draw& NewDraw(KIDeviceTexture* texture, const KS_DEVICE_STATE& state);

    Record m_record;
    KS_DEVICE_CAPS m_caps{true, true};
    std::atomic<int> m_liveTextures{0};
    CooperativeLevel m_level = DeviceOk;
    bool m_failResets = false;
    bool m_failBeginScene = false;
};

} // namespace KAV
