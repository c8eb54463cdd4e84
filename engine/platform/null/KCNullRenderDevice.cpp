/*
 * Answers every drawing call by noting it in one record that tests read back. Both draw calls go
 * through NewDraw, which adds an entry with the texture, state and current world matrix, and then
 * fill in their own part. The world matrix must therefore be set before the draw it belongs to,
 * while for view and projection only the latest matrix is kept. A successful Reset ends a
 * simulated loss.
 */
#include "engine/platform/null/KCNullRenderDevice.h"

#include <algorithm>

namespace KAV {

namespace {

// Holds no pixels and only keeps the device's count of live textures. The count is reached by
// reference, so the device must outlive its textures.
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
    // A refused reset leaves the level and the last parameters as they were, so a lost device
    // stays lost.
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
    // A refused scene is not counted in scenesBegun.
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
    ++m_record.projectionsSet;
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

KCNullRenderDevice::Draw& KCNullRenderDevice::NewDraw(KIDeviceTexture* texture,
                                                      const KS_DEVICE_STATE& state)
{
    // Counted before the oldest entry is dropped, so the total goes on past the limit: after 1025
    // draws it is 1025, with 1024 kept.
    ++m_record.drawsReceived;
    if (m_record.draws.size() >= kKeptDraws)
        m_record.draws.pop_front();
    Draw& draw = m_record.draws.emplace_back();
    // Only the pointer is kept, and the texture may be gone by the time the record is read, so use
    // it to tell textures apart.
    draw.texture = texture;
    draw.state = state;
    std::copy(m_record.world, m_record.world + 16, draw.world);
    return draw;
}

void KCNullRenderDevice::DrawIndexed(const KS_INDEXED_PRIMITIVES& batch, KIDeviceTexture* texture,
                                     const KS_DEVICE_STATE& state)
{
    Draw& draw = NewDraw(texture, state);
    draw.primitive = batch.primitive;
    draw.primitiveCount = batch.primitiveCount;
    draw.vertexCount = batch.vertexCount;
    draw.indexCount = batch.indexCount;
    // The counts above are recorded as given; with a null pointer or a count of 0 the copied list
    // stays empty.
    if (batch.vertices && batch.vertexCount > 0)
        draw.vertices.assign(batch.vertices, batch.vertices + batch.vertexCount);
    if (batch.indices && batch.indexCount > 0)
        draw.indices.assign(batch.indices, batch.indices + batch.indexCount);
}

void KCNullRenderDevice::DrawPoints(const KS_POINT_VERTEX* ring, int first, int count,
                                    KIDeviceTexture* texture, const KS_DEVICE_STATE& state)
{
    Draw& draw = NewDraw(texture, state);
    draw.fromPointRing = true;
    draw.primitive = KE_PRIMITIVE::PointList;
    draw.primitiveCount = count;
    draw.vertexCount = count;
    draw.firstPoint = first;
    // Copies one unbroken run: first 10 and count 3 take points 10, 11 and 12. It does not wrap,
    // so the whole run must lie inside the ring.
    if (ring && count > 0)
        draw.points.assign(ring + first, ring + first + count);
}

} // namespace KAV
