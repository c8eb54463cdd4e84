#pragma once
// The common record of everything drawn as an indexed mesh through the renderer's batch:
// quads, sprites, animations and glyphs. A plain record with no virtual operations; the
// drawables that build on it own the arrays its pointers refer to.

#include <cstdint>

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/platform/KS_BATCH_VERTEX.h"
#include "engine/render/KS_TEXTURE.h"

namespace KAV {

// The six indices every quad shares: two triangles over the vertices upper-left (0),
// upper-right (1), lower-right (2) and lower-left (3).
inline constexpr int kQuadVertexCount = 4;
inline constexpr int kQuadIndexCount = 6;
extern const uint16_t g_quadIndices[kQuadIndexCount];

// The render-state word a quad or sprite starts from: these bits cleared, then those set:
// source-alpha blending, anisotropic filter (3), texture bound, a triangle list.
inline constexpr uint32_t kQuadStateCleared = 0x50c0;
inline constexpr uint32_t kQuadStateSet = 0x2432;
// Sprites also draw through the second camera.
inline constexpr uint32_t kSpriteStateCleared = 0x20000;

// The initial word of a quad, starting from zero.
[[nodiscard]] constexpr uint32_t InitialQuadState()
{
    return (0u & ~kQuadStateCleared) | kQuadStateSet;
}

struct KC_MESH {
    KS_BATCH_VERTEX* vertices = nullptr; // not owned by the record itself
    int32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    int32_t indexCount = 0;
    KS_TEXTURE* texture = nullptr;
    uint32_t renderState = 0;
    KS_TRANSFORM3* transform = nullptr;

    // Hands the mesh to g_renderer's batch as it stands, with the current matrix the
    // renderer already has. Nothing happens without a renderer.
    void Submit();
    // Makes the world matrix of `placement` (when not null) the renderer's current
    // matrix, then Submit.
    void SubmitPlaced(const KS_TRANSFORM3* placement);
    // Draws the mesh once at (x, y) with the given angle and scales (a y scale of 0 means
    // the x scale), then puts the transform's placement back. Nothing without a transform.
    void DrawAt(float x, float y, float angle, float xScale, float yScale);
};

// The pivot of a transform placed on an anchor of a w by h rectangle plus an offset.
// Codes 0 to 8 run from upper-left to lower-right row by row; any other code is the centre.
void ApplyAnchor(KS_TRANSFORM3& transform, int code, float width, float height, float dx, float dy);

} // namespace KAV
