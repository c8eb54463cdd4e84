#pragma once
// The plain textured quad of the GUI widgets, the bitmap font and the screen-edge pictures:
// a texture or a region of an atlas, the UV rectangle shown inside it, frames of a strip,
// a pivot placed by an anchor code, and drawing through its transform.

#include <cstdint>
#include <memory>

#include "engine/scene/KC_MESH.h"
#include "engine/scene/KS_TRANSFORM_SLOT.h"

namespace KAV {

// A part of a texture: its size in pixels and its UV rectangle. `rotated` marks a region
// stored a quarter turn round in its atlas.
struct KS_TEXTURE_REGION {
    KS_TEXTURE* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    bool rotated = false;
};

struct KS_QUAD : KC_MESH {
    std::unique_ptr<KS_BATCH_VERTEX[]> vertexBlock; // what `vertices` points at
    float uvLeft = 0.0f;
    float uvTop = 0.0f;
    float uvRight = 1.0f;
    float uvBottom = 1.0f;
    bool rotated = false;

    // Zeroed vertices (invisible until a texture or region is bound), no transform.
    KS_QUAD();
    // The same, then InitFromTexture.
    KS_QUAD(KS_TEXTURE* texture, KS_TRANSFORM3* transform);
    // A copy has its own vertices; an owned transform is copied, a shared one shared.
    KS_QUAD(const KS_QUAD& other);
    KS_QUAD& operator=(const KS_QUAD& other);
    KS_QUAD(KS_QUAD&& other) noexcept;
    KS_QUAD& operator=(KS_QUAD&& other) noexcept;
    ~KS_QUAD();

    // Four zeroed vertices, the shared index table.
    void AllocVertices();
    // The whole texture at its pixel size; 1, or -1 for a null texture.
    int InitFromTexture(KS_TEXTURE* texture, KS_TRANSFORM3* transform);
    // Texture, UVs and size from the region, white vertices; 1, or -1 (nothing changed)
    // when the region or its texture is null. The texture-bound bit is left as it is.
    int InitFromRegion(const KS_TEXTURE_REGION* region, KS_TRANSFORM3* transform);
    // A given transform is used and not owned; null allocates a fresh owned one.
    void SetTransform(KS_TRANSFORM3* newTransform);
    // Sets the texture and the texture-bound bit to match; 1, or -1 without vertices.
    int SetTexture(KS_TEXTURE* newTexture);
    // Shows cell `frame` of a strip of `columns` frames laid out in the UV rectangle.
    // Fewer than one column counts as one.
    void SetFrame(int columns, int frame);
    // One texture pixel per screen pixel over the current size (repeats a small texture).
    void SetUVFromSize();
    // The pivot on anchor `code` (0 upper-left to 8 lower-right, else the centre) plus
    // the offset. Needs a transform.
    void SetHotSpot(int code, float dx, float dy);
    void SetHotSpotRelative(int code, float dx, float dy);
    // Draws once at (x, y) with that z rotation and scale (yScale 0: xScale), then
    // restores the transform.
    void DrawAt(float x, float y, float angle, float xScale, float yScale);
    // Draws the sub-rectangle (fractions of the UV rectangle) at (x, y), `width` by
    // `height` pixels, from the upper-left corner.
    void DrawPart(float x, float y, float left, float top, float right, float bottom, float width,
                  float height);
    // Frees a quad made with new.
    static void Delete(KS_QUAD* quad);

    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    // True when the quad made its transform and frees it.
    [[nodiscard]] bool OwnsTransform() const { return m_transformSlot.Owns(); }

private:
    void SetCellUVs(float left, float top, float right, float bottom);
    void CopyFrom(const KS_QUAD& other);
    void MoveFrom(KS_QUAD& other) noexcept;
    KS_TRANSFORM_SLOT m_transformSlot;
};

} // namespace KAV
