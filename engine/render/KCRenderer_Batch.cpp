// The batch of KCRenderer: every 2D mesh is transformed on the processor and appended to one
// vertex and one index buffer, which are drawn in one call only when the render-state word,
// the texture or the room changes, or the frame ends. Particles go through a ring of point
// vertices instead.

#include "engine/render/KCRenderer.h"

#include <algorithm>

namespace KAV {

namespace {

// The position of a vertex, as a row vector times the matrix (w is not divided out).
template <class Vertex>
void TransformPosition(const KS_MATRIX& matrix, Vertex& vertex)
{
    const KS_VECTOR3 moved = matrix.TransformPoint({vertex.x, vertex.y, vertex.z});
    vertex.x = moved.x;
    vertex.y = moved.y;
    vertex.z = moved.z;
}

uint32_t Field(uint32_t word, uint32_t mask, int shift)
{
    return (word & mask) >> shift;
}

KE_TEXTURE_ADDRESS AddressFor(bool wrap)
{
    return wrap ? KE_TEXTURE_ADDRESS::Wrap : KE_TEXTURE_ADDRESS::Clamp;
}

KIDeviceTexture* DeviceTextureOf(const KS_TEXTURE* texture)
{
    return texture ? texture->texture : nullptr;
}

} // namespace

// --- buffers ----------------------------------------------------------------------------

void KCRenderer::MakeBatchBuffers()
{
    // The index buffer holds (vertex capacity * 6 - 12) bytes of 16-bit indices: room for
    // more indices than quads of the vertex buffer need, so quads always run out of vertices
    // first.
    const size_t vertices = static_cast<size_t>(std::max(vertexCapacity, 0));
    const size_t points = static_cast<size_t>(std::max(pointCapacity, 0));
    m_batchVertices.assign(vertices, KS_BATCH_VERTEX{});
    m_batchIndices.assign(vertices >= 2 ? vertices * 3 - 6 : 0, 0);
    m_points.assign(points, KS_POINT_VERTEX{});
    queuedVertices = queuedIndices = 0;
    pointWritePosition = 0;
}

void KCRenderer::ReleaseBatchBuffers()
{
    m_batchVertices = {};
    m_batchIndices = {};
    m_points = {};
    queuedVertices = queuedIndices = 0;
    pointWritePosition = 0;
}

// --- the mesh call ----------------------------------------------------------------------

void KCRenderer::Draw(const KS_BATCH_VERTEX* vertices, KS_TEXTURE* texture, const uint32_t* state,
                      int vertexCount, const uint16_t* indices, int indexCount)
{
    if (!state)
        return;
    ++drawCalls;
    if (!vertices || vertexCount <= 0 || indexCount < 0 || (indexCount > 0 && !indices))
        return;
    const int vertexRoom = static_cast<int>(m_batchVertices.size());
    const int indexRoom = static_cast<int>(m_batchIndices.size());
    if (vertexCount > vertexRoom || indexCount > indexRoom)
        return; // would not fit even an empty batch (or the device is not made)

    const bool stateChanged = (StateDiff(currentStateWord, *state) & 0xFF) != 0;
    if (stateChanged || texture != currentTexture || queuedVertices + vertexCount > vertexRoom ||
        queuedIndices + indexCount > indexRoom) {
        Flush();
        currentTexture = (*state & kStateTextureBound) && texture ? texture : nullptr;
        ApplyState(*state);
    }
    (void)AppendMesh(vertices, vertexCount, indices, indexCount);
}

bool KCRenderer::AppendMesh(const KS_BATCH_VERTEX* vertices, int vertexCount,
                            const uint16_t* indices, int indexCount)
{
    KS_BATCH_VERTEX* out = m_batchVertices.data() + queuedVertices;
    for (int i = 0; i < vertexCount; ++i) {
        out[i] = vertices[i];
        TransformPosition(currentMatrix, out[i]);
    }
    // Indices are relative to the mesh; the batch needs them relative to its first vertex.
    // An index past the mesh would draw another mesh's vertices (or garbage), so such a
    // mesh is left out: nothing is counted and its copies are overwritten by the next one.
    uint16_t* outIndices = m_batchIndices.data() + queuedIndices;
    const int base = queuedVertices;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount)
            return false;
        outIndices[i] = static_cast<uint16_t>(indices[i] + base);
    }
    queuedIndices += indexCount;
    queuedVertices += vertexCount;
    return true;
}

void KCRenderer::SetWorldToCamera()
{
    if (currentCamera)
        m_device->SetWorld(&currentCamera->view.m[0][0]);
}

void KCRenderer::Flush()
{
    if (queuedVertices == 0)
        return;
    ++flushes;
    KS_INDEXED_PRIMITIVES batch;
    bool drawn = true;
    switch (Field(currentStateWord, kStatePrimitiveMask, kStatePrimitiveShift)) {
    case 0:
    case 3:
        batch.primitive = KE_PRIMITIVE::PointList;
        batch.primitiveCount = queuedIndices;
        break;
    case 1:
        batch.primitive = KE_PRIMITIVE::LineList;
        batch.primitiveCount = queuedIndices / 2;
        break;
    case 2:
        batch.primitive = KE_PRIMITIVE::TriangleList;
        batch.primitiveCount = queuedIndices / 3;
        break;
    default:
        drawn = false; // primitive groups 4 to 7 draw nothing
        break;
    }
    if (drawn && batch.primitiveCount > 0 && m_device && m_deviceMade) {
        batch.vertices = m_batchVertices.data();
        batch.vertexCount = queuedVertices;
        batch.indices = m_batchIndices.data();
        batch.indexCount = queuedIndices;
        // The vertices are already in screen space: one world transform, the camera's view,
        // serves the whole batch.
        SetWorldToCamera();
        m_device->DrawIndexed(batch, DeviceTextureOf(currentTexture), m_deviceState);
    }
    queuedVertices = queuedIndices = 0;
}

// --- render states ----------------------------------------------------------------------

bool KCRenderer::StateEqual(uint32_t a, uint32_t b)
{
    return ((a ^ b) & kStateComparedBits) == 0;
}

uint32_t KCRenderer::StateDiff(uint32_t a, uint32_t b)
{
    return ((a ^ b) & ~0xFFu) | (StateEqual(a, b) ? 0u : 1u);
}

bool KCRenderer::ApplyState(uint32_t word)
{
    const uint32_t old = currentStateWord;
    if (StateEqual(old, word))
        return false;
    ++stateChanges;
    const uint32_t changed = old ^ word;

    ApplyBlending(old, word);
    if (changed & kStateAdditive)
        m_deviceState.additive = (word & kStateAdditive) != 0;
    if (changed & kStateDepthTest)
        m_deviceState.depthTest = (word & kStateDepthTest) != 0;
    if (changed & kStateLighting) {
        m_deviceState.lighting = (word & kStateLighting) != 0;
        m_deviceState.specular = true;
        m_deviceState.normalizeNormals = false;
    }
    ApplyFilter(old, word);
    if (changed & kStatePrimitiveMask)
        m_deviceState.pointSprites = Field(word, kStatePrimitiveMask, kStatePrimitiveShift) == 3;
    if (changed & kStateDefaultCamera)
        ApplyCamera(word);

    // Addressing and antialiasing follow the word at every applied change.
    m_deviceState.addressU = AddressFor((word & kStateWrapU) != 0);
    m_deviceState.addressV = AddressFor((word & kStateWrapV) != 0);
    m_deviceState.addressW = AddressFor((word & (kStateWrapU | kStateWrapV)) != 0);
    m_deviceState.multisample = (word & kStateAntialias) != 0;
    m_deviceState.antialiasedLines = m_deviceState.multisample;

    currentStateWord = word;
    return true;
}

// Bit 0 switches blending off when it turns on, and while it stays on bit 1 is not looked at.
// Clearing bit 0 does not switch blending on again: only a change of bit 1 does.
void KCRenderer::ApplyBlending(uint32_t oldWord, uint32_t newWord)
{
    if (newWord & kStateBlendingOff) {
        if (!(oldWord & kStateBlendingOff))
            m_deviceState.blending = false;
    } else if ((oldWord ^ newWord) & kStateAlphaBlending) {
        m_deviceState.blending = (newWord & kStateAlphaBlending) != 0;
    }
}

// Filter groups 0 and 1 mean point filtering but set it only when coming from 2 or more;
// 4 to 15 leave the filter as it is.
void KCRenderer::ApplyFilter(uint32_t oldWord, uint32_t newWord)
{
    const uint32_t oldFilter = Field(oldWord, kStateFilterMask, kStateFilterShift);
    const uint32_t newFilter = Field(newWord, kStateFilterMask, kStateFilterShift);
    if (oldFilter == newFilter)
        return;
    switch (newFilter) {
    case 0:
    case 1:
        if (oldFilter >= 2)
            m_deviceState.minFilter = m_deviceState.magFilter = KE_TEXTURE_FILTER::Point;
        break;
    case 2:
        m_deviceState.minFilter = m_deviceState.magFilter = KE_TEXTURE_FILTER::Linear;
        break;
    case 3:
        m_deviceState.magFilter =
            m_caps.anisotropicMagnify ? KE_TEXTURE_FILTER::Anisotropic : KE_TEXTURE_FILTER::Linear;
        m_deviceState.minFilter =
            m_caps.anisotropicMinify ? KE_TEXTURE_FILTER::Anisotropic : KE_TEXTURE_FILTER::Linear;
        break;
    default:
        break;
    }
}

// Both cameras are the pixel camera; which one is current is what the word selects. Either
// change draws what was queued under the other camera first.
void KCRenderer::ApplyCamera(uint32_t newWord)
{
    if (newWord & kStateDefaultCamera) {
        ResetView();
        return;
    }
    Flush();
    currentCamera = secondCamera;
    ApplyDeviceMatrices();
}

// --- point sprites ----------------------------------------------------------------------

void KCRenderer::DrawPointSprites(const KS_PARTICLE* first, KS_TEXTURE* texture, uint32_t state)
{
    // Callers flush first; doing it here as well keeps queued meshes from being drawn with
    // the particles' states.
    Flush();
    ApplyState(state);
    // The binding is the batch's texture from now on, so the next Draw compares with what
    // the device really has bound.
    currentTexture = (state & kStateTextureBound) && texture ? texture : nullptr;

    const int ringSize = static_cast<int>(m_points.size());
    if (!m_device || !m_deviceMade || ringSize < kPointChunk)
        return;
    if (pointWritePosition + kPointChunk > ringSize)
        pointWritePosition = 0;

    int written = 0;
    for (const KS_PARTICLE* particle = first; particle; particle = particle->next) {
        KS_POINT_VERTEX& point = m_points[static_cast<size_t>(pointWritePosition + written)];
        point.x = particle->x;
        point.y = particle->y;
        point.z = particle->z;
        point.size = particle->size;
        point.color = particle->color;
        TransformPosition(currentMatrix, point);
        if (++written == kPointChunk) {
            DrawPointChunk(pointWritePosition, written);
            written = 0;
            pointWritePosition += kPointChunk;
            if (pointWritePosition + kPointChunk > ringSize)
                pointWritePosition = 0;
        }
    }
    if (written > 0)
        DrawPointChunk(pointWritePosition, written);
    // The chunk just used stays the device's until it has drawn it; the next call writes
    // after it.
    pointWritePosition += kPointChunk;
}

void KCRenderer::DrawPointChunk(int first, int count)
{
    SetWorldToCamera();
    m_device->DrawPoints(m_points.data(), first, count, DeviceTextureOf(currentTexture),
                         m_deviceState);
}

} // namespace KAV
