#include "engine/platform/null/KCNullRenderDevice.h"

#include <algorithm>

namespace KAV {

namespace {

class KCNullTexture : public KIDeviceTexture {
public:
    KCNullTexture(int width, int height, std::atomic<int>& liveCount)
        : KIDeviceTexture(width, height), m_liveCount(liveCount)
    {
        ++m_liveCount;
    }
    ~KCNullTexture() override { --m_liveCount; }

private:
    std::atomic<int>& m_liveCount;
};

} // namespace

bool KCNullRenderDevice::Reset(const KS_PRESENT_PARAMS& params)
{
    if (m_failResets) {
        ++m_record.failedResets;
        return false;
    }
    ++m_record.resets;
    m_record.lastParams = params;
    m_level = DeviceOk;
    return true;
}

bool KCNullRenderDevice::BeginScene()
{
    if (m_failBeginScene)
        return false;
    ++m_record.scenesBegun;
    return true;
}

bool KCNullRenderDevice::Clear(uint32_t argb, float, uint32_t)
{
    m_record.clearColors.push_back(argb);
    return true;
}

void KCNullRenderDevice::SetProjection(const float matrix[16])
{
    std::copy(matrix, matrix + 16, m_record.projection);
}

void KCNullRenderDevice::SetView(const float matrix[16])
{
    std::copy(matrix, matrix + 16, m_record.view);
}

void KCNullRenderDevice::SetWorld(const float matrix[16])
{
    std::copy(matrix, matrix + 16, m_record.world);
}

std::unique_ptr<KIDeviceTexture> KCNullRenderDevice::NewTexture(int width, int height)
{
    return std::make_unique<KCNullTexture>(width, height, m_liveTextures);
}

void KCNullRenderDevice::UploadTexture(KIDeviceTexture*, const uint8_t*)
{
    ++m_record.uploads;
}

} // namespace KAV
