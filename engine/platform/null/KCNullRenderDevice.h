#pragma once
// A drawing device that draws nothing and records what it was asked to do, so unit tests
// can check frames, resets and textures without a display. A test can make it lose itself.

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/platform/KIRenderDevice.h"

namespace KAV {

class KCNullRenderDevice : public KIRenderDevice {
public:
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
    };

    // Scripting: the next tests of the cooperative level report this state.
    void SimulateLoss() { m_level = DeviceLost; }
    void SimulateResettable() { m_level = DeviceNotReset; }
    void FailResets(bool fail) { m_failResets = fail; }
    void FailBeginScene(bool fail) { m_failBeginScene = fail; }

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

private:
    Record m_record;
    std::atomic<int> m_liveTextures{0};
    CooperativeLevel m_level = DeviceOk;
    bool m_failResets = false;
    bool m_failBeginScene = false;
};

} // namespace KAV
