/*
 * Builds a four-vertex textured rectangle and draws it through the mesh base. Binding a texture or
 * region stores a UV rectangle; the frame, size and part calls read it and rewrite the vertex UVs,
 * so each replaces what the last one showed. Vertices run upper-left, upper-right, lower-right,
 * lower-left. In a turned region the picture's horizontal axis lies along v, from bottom to top,
 * and its vertical axis along u, hence the second branch in those calls. The transform slot holds
 * the ownership, the mesh only the pointer.
 */
#include "engine/scene/KS_QUAD.h"

#include "engine/core/StringUtils.h"

#include <utility>

#include "engine/render/KCRenderer.h"

namespace KAV {

// --- construction, copying and moving ----------------------------------------------------

KS_QUAD::KS_QUAD()
{
    AllocVertices();
    renderState = InitialQuadState();
}

// With a null texture the binding stops early, which leaves the zeroed quad without a transform.
KS_QUAD::KS_QUAD(KS_TEXTURE* texture, KS_TRANSFORM3* transform) : KS_QUAD()
{
    (void)InitFromTexture(texture, transform);
}

KS_QUAD::KS_QUAD(const KS_QUAD& other)
{
    CopyFrom(other);
}

KS_QUAD& KS_QUAD::operator=(const KS_QUAD& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

KS_QUAD::KS_QUAD(KS_QUAD&& other) noexcept
{
    MoveFrom(other);
}

KS_QUAD& KS_QUAD::operator=(KS_QUAD&& other) noexcept
{
    if (this != &other)
        MoveFrom(other);
    return *this;
}

KS_QUAD::~KS_QUAD() = default;

void KS_QUAD::CopyFrom(const KS_QUAD& other)
{
    // Also copies the other quad's vertex and transform pointers; the lines below replace them
    // with this quad's own vertices and the slot's answer.
    static_cast<KC_MESH&>(*this) = other;
    AllocVertices();
    for (int i = 0; i < kQuadVertexCount; ++i)
        vertexBlock[i] = other.vertexBlock[i];
    uvLeft = other.uvLeft;
    uvTop = other.uvTop;
    uvRight = other.uvRight;
    uvBottom = other.uvBottom;
    rotated = other.rotated;
    transform = m_transformSlot.CopyFrom(other.m_transformSlot, other.transform);
}

void KS_QUAD::MoveFrom(KS_QUAD& other) noexcept
{
    // The heap blocks move with their pointers, so the mesh fields stay valid.
    static_cast<KC_MESH&>(*this) = other;
    vertexBlock = std::move(other.vertexBlock);
    m_transformSlot = std::move(other.m_transformSlot);
    uvLeft = other.uvLeft;
    uvTop = other.uvTop;
    uvRight = other.uvRight;
    uvBottom = other.uvBottom;
    rotated = other.rotated;
    // The source's record still points at blocks this quad now owns, so it goes back to a default
    // mesh.
    static_cast<KC_MESH&>(other) = KC_MESH{};
}

void KS_QUAD::Delete(KS_QUAD* quad)
{
    delete quad;
}

void KS_QUAD::AllocVertices()
{
    vertexBlock = std::make_unique<KS_BATCH_VERTEX[]>(kQuadVertexCount);
    vertices = vertexBlock.get();
    vertexCount = kQuadVertexCount;
    indices = g_quadIndices;
    indexCount = kQuadIndexCount;
}

// --- binding -------------------------------------------------------------------------------

int KS_QUAD::InitFromTexture(KS_TEXTURE* newTexture, KS_TRANSFORM3* newTransform)
{
    if (!newTexture)
        return -1;
    // The region's default UVs, 0 to 1, already cover the whole texture.
    KS_TEXTURE_REGION whole;
    whole.texture = newTexture;
    whole.width = static_cast<float>(newTexture->width);
    whole.height = static_cast<float>(newTexture->height);
    return InitFromRegion(&whole, newTransform);
}

int KS_QUAD::InitFromRegion(const KS_TEXTURE_REGION* region, KS_TRANSFORM3* newTransform)
{
    if (!region || !region->texture)
        return -1;
    if (!vertices)
        AllocVertices();
    texture = region->texture;
    rotated = region->rotated;
    uvLeft = region->left;
    uvTop = region->top;
    uvRight = region->right;
    uvBottom = region->bottom;
    // Null gives a fresh transform even when the quad has one, so binding again without a
    // transform loses the old placement.
    SetTransform(newTransform);

    KS_BATCH_VERTEX* v = vertices;
    // Vertex 0 stays where it is and the other corners are placed from it, so binding again
    // resizes the quad in place.
    v[1].x = v[2].x = v[0].x + region->width;
    v[2].y = v[3].y = v[0].y + region->height;
    v[1].y = v[0].y;
    v[3].x = v[0].x;

    if (!rotated) {
        SetCellUVs(uvLeft, uvTop, uvRight, uvBottom);
    } else {
        // The picture's upper-left corner lies at the region's lower-left; going right across the
        // picture goes up the atlas.
        v[0].u = uvLeft;
        v[0].v = uvBottom;
        v[1].u = uvLeft;
        v[1].v = uvTop;
        v[2].u = uvRight;
        v[2].v = uvTop;
        v[3].u = uvRight;
        v[3].v = uvBottom;
    }
    for (int i = 0; i < kQuadVertexCount; ++i)
        v[i].color = 0xFFFFFFFF;
    return 1;
}

void KS_QUAD::SetTransform(KS_TRANSFORM3* newTransform)
{
    transform = m_transformSlot.Use(newTransform);
}

// Size and UVs are kept, so the new texture shows through the old rectangle.
int KS_QUAD::SetTexture(KS_TEXTURE* newTexture)
{
    if (!vertices)
        return -1;
    texture = newTexture;
    if (newTexture)
        renderState |= KCRenderer::kStateTextureBound;
    else
        renderState &= ~KCRenderer::kStateTextureBound;
    return 1;
}

// --- texture coordinates -------------------------------------------------------------------

void KS_QUAD::SetCellUVs(float left, float top, float right, float bottom)
{
    // Expects vertices to exist; the callers make sure of that first.
    KS_BATCH_VERTEX* v = vertices;
    v[0].u = v[3].u = left;
    v[1].u = v[2].u = right;
    v[0].v = v[1].v = top;
    v[2].v = v[3].v = bottom;
}

void KS_QUAD::SetFrame(int columns, int frame)
{
    if (!vertices)
        return;
    if (columns < 1)
        columns = 1; // a strip has at least one column: no division by zero
    const float du = uvRight - uvLeft;
    const float dv = uvBottom - uvTop;
    // With 4 columns, frame 6 is column 2 of row 1.
    const int column = frame % columns;
    const int row = frame / columns;
    const float count = static_cast<float>(columns);
    if (!rotated) {
        const float left = uvLeft + du * static_cast<float>(column) / count;
        // The UV rectangle is one row high, so row 1 lies a full dv below it. Frame 6 of 4 columns
        // starts at half of du.
        SetCellUVs(left, uvTop + dv * static_cast<float>(row), left + du / count,
                   uvTop + dv * static_cast<float>(row + 1));
        return;
    }
    KS_BATCH_VERTEX* v = vertices;
    // Turned, rows advance along u and columns count back from the bottom of v: column 1 of 4
    // covers 0.5 to 0.75 of dv.
    v[0].u = v[1].u = uvLeft + du * static_cast<float>(row);
    v[2].u = v[3].u = uvLeft + du * static_cast<float>(row + 1);
    v[1].v = v[2].v = uvTop + dv * (1.0f - static_cast<float>(column + 1) / count);
    v[0].v = v[3].v = uvTop + dv * (1.0f - static_cast<float>(column) / count);
}

void KS_QUAD::SetUVFromSize()
{
    if (!vertices)
        return;
    KS_BATCH_VERTEX* v = vertices;
    // Whole pixels; a size beyond 32 bits (only a damaged description gives one) saturates.
    const float pixelsWide = static_cast<float>(TruncateToInt32(v[1].x - v[0].x));
    const float pixelsHigh = static_cast<float>(TruncateToInt32(v[2].y - v[0].y));
    // A texture without pixels shows once instead of dividing by zero.
    const bool sized = texture && texture->width > 0 && texture->height > 0;
    // A quad 256 pixels wide over a texture 64 wide gives 4: with UVs from 0 to 1, u then ends at
    // 4.
    const float fw = sized ? pixelsWide / static_cast<float>(texture->width) : 1.0f;
    const float fh = sized ? pixelsHigh / static_cast<float>(texture->height) : 1.0f;
    const float du = uvRight - uvLeft;
    const float dv = uvBottom - uvTop;
    if (!rotated) {
        SetCellUVs(uvLeft, uvTop, uvLeft + du * fw, uvTop + dv * fh);
        return;
    }
    v[0].u = v[1].u = uvLeft;
    // The width goes to v here. The picture's left edge stays at uvBottom, and an fw of 0.5 puts
    // its right edge halfway up.
    v[1].v = v[2].v = uvTop + dv * (1.0f - fw);
    v[2].u = v[3].u = uvLeft + du * fh;
    v[0].v = v[3].v = uvBottom;
}

// --- placement and drawing ---------------------------------------------------------------

float KS_QUAD::Width() const
{
    return vertices ? vertices[1].x - vertices[0].x : 0.0f;
}

float KS_QUAD::Height() const
{
    return vertices ? vertices[3].y - vertices[0].y : 0.0f;
}

void KS_QUAD::SetHotSpot(int code, float dx, float dy)
{
    // The pivot is worked out from the current size, so it has to be set again after a resize.
    if (transform)
        ApplyAnchor(*transform, code, Width(), Height(), dx, dy);
}

void KS_QUAD::SetHotSpotRelative(int code, float dx, float dy)
{
    SetHotSpot(code, dx, dy);
}

void KS_QUAD::DrawAt(float x, float y, float angle, float xScale, float yScale)
{
    if (!transform)
        SetTransform(nullptr); // a quad drawn before binding gets a transform of its own
    KC_MESH::DrawAt(x, y, angle, xScale, yScale);
}

void KS_QUAD::DrawPart(float x, float y, float left, float top, float right, float bottom,
                       float width, float height)
{
    if (!vertices)
        return;
    if (!transform)
        SetTransform(nullptr);
    // These writes stay after the call, as do the new size, UVs and pivot; a shared transform
    // shows them to its other users too.
    transform->position.x = x;
    transform->position.y = y;

    const float du = uvRight - uvLeft;
    const float dv = uvBottom - uvTop;
    KS_BATCH_VERTEX* v = vertices;
    if (!rotated) {
        // With u from 0 to 0.5, a left of 0.25 and a right of 0.75 show 0.125 to 0.375.
        SetCellUVs(uvLeft + du * left, uvTop + dv * top, uvLeft + du * right, uvTop + dv * bottom);
    } else {
        v[0].u = v[1].u = uvLeft + du * top;
        v[2].u = v[3].u = uvLeft + du * bottom;
        v[1].v = v[2].v = uvTop + dv * (1.0f - right);
        v[0].v = v[3].v = uvTop + dv * (1.0f - left);
    }
    v[1].x = v[2].x = v[0].x + width;
    v[2].y = v[3].y = v[0].y + height;
    // Must follow the resize, since the anchor uses Width and Height, and precede the submit that
    // draws with it.
    SetHotSpot(0, 0.0f, 0.0f);
    SubmitPlaced(transform);
}

} // namespace KAV
