#pragma once
// The two vertex layouts of the renderer's batches. Both are laid out byte for byte: meshes
// hand their vertex arrays to the batch as they are, behaviours write vertex colours in place,
// and particles are read as point vertices.

#include <cstddef>
#include <cstdint>

namespace KAV {

// One vertex of a batched mesh: position, normal, diffuse colour, one texture coordinate pair.
struct KS_BATCH_VERTEX {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    uint32_t color = 0; // ARGB word, so in memory the bytes B, G, R, A
    float u = 0.0f, v = 0.0f;
};

static_assert(sizeof(KS_BATCH_VERTEX) == 36);
static_assert(offsetof(KS_BATCH_VERTEX, x) == 0);
static_assert(offsetof(KS_BATCH_VERTEX, nx) == 12);
static_assert(offsetof(KS_BATCH_VERTEX, color) == 24);
static_assert(offsetof(KS_BATCH_VERTEX, u) == 28);
static_assert(offsetof(KS_BATCH_VERTEX, v) == 32);

// One point sprite: position, size in pixels, diffuse colour.
struct KS_POINT_VERTEX {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 0.0f;
    uint32_t color = 0; // ARGB word
};

static_assert(sizeof(KS_POINT_VERTEX) == 20);
static_assert(offsetof(KS_POINT_VERTEX, size) == 12);
static_assert(offsetof(KS_POINT_VERTEX, color) == 16);

} // namespace KAV
