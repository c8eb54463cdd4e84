// Texture binding, geometry and drawing of G_SPRITE (the XML reading is in G_SPRITE_Load.cpp).

#include "engine/scene/G_SPRITE.h"

#include "engine/core/StringUtils.h"

#include "engine/window/KCInputState.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

// --- construction and copying ------------------------------------------------------------

G_SPRITE::G_SPRITE()
{
    // The transform comes before SetTexture, which applies the hot spot through it; SetHotSpot
    // does nothing while it is null.
    transform = m_transformSlot.Use(nullptr);
    renderState = InitialQuadState() & ~kSpriteStateCleared;
    SetTexture(Placeholder());
}

// Only stores the name; the texture is looked up when BindTexture is called.
G_SPRITE::G_SPRITE(const std::string& textureName) : G_SPRITE()
{
    m_textureName = textureName;
}

G_SPRITE::G_SPRITE(const pugi::xml_node& node) : G_SPRITE()
{
    (void)Load(node);
}

G_SPRITE::G_SPRITE(const G_SPRITE& other)
{
    CopyFrom(other);
}

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other)
{
    if (this == &other)
        return *this;
    // Unbinding comes first: it needs the old texture pointer to give the reference back, and
    // CopyFrom overwrites that pointer.
    UnbindTexture();
    FreeOwnedState();
    CopyFrom(other);
    return *this;
}

G_SPRITE::~G_SPRITE()
{
    // Not UnbindTexture: a destructor must not reach a derived override.
    if (IsBound() && g_resources)
        (void)g_resources->ReleaseTexture(texture);
}

// The public pointers only look into the slot and the vertex block, so they are cleared together
// with them. The indices belong to a shared table and are just let go. The sprite is unusable
// until CopyFrom rebuilds it.
void G_SPRITE::FreeOwnedState()
{
    m_transformSlot.Reset();
    transform = nullptr;
    m_vertexBlock.reset();
    vertices = nullptr;
    vertexCount = 0;
    indices = nullptr;
    indexCount = 0;
}

// Size, hot spot and transform are copied before SetTexture, which uses them to place the quad and
// its anchor. Vertex colours and texels are not copied: a newly built block is white and shows the
// whole texture.
void G_SPRITE::CopyFrom(const G_SPRITE& other)
{
    renderState = other.renderState;
    m_textureName = other.m_textureName;
    m_width = other.m_width;
    m_height = other.m_height;
    m_hotSpot = other.m_hotSpot;
    transform = m_transformSlot.CopyFrom(other.m_transformSlot, other.transform);
    texture = nullptr;
    SetTexture(Placeholder());
    // Binding by name, rather than copying the pointer, gives this sprite a repository reference
    // of its own to release later.
    if (other.IsBound())
        BindTexture();
}

// --- textures ----------------------------------------------------------------------------

KS_TEXTURE* G_SPRITE::Placeholder()
{
    return g_renderer ? g_renderer->DefaultTexture() : nullptr;
}

// Bound means holding a reference that must be released; the renderer's default texture never
// counts as bound.
bool G_SPRITE::IsBound() const
{
    return texture && texture != Placeholder();
}

void G_SPRITE::MakeVertexBlock()
{
    m_vertexBlock = std::make_unique<KS_BATCH_VERTEX[]>(kQuadVertexCount);
    vertices = m_vertexBlock.get();
    vertexCount = kQuadVertexCount;
    indices = g_quadIndices;
    indexCount = kQuadIndexCount;
    PlaceVertices();
    SetColor(0xFFFFFFFF);
    SetTexel(0.0f, 0.0f, 1.0f, 1.0f);
}

// Corners run top left, top right, bottom right, bottom left. SetTexel and SetHotSpot rely on this
// order.
void G_SPRITE::PlaceVertices()
{
    KS_BATCH_VERTEX* v = m_vertexBlock.get();
    v[0].x = 0.0f;
    v[0].y = 0.0f;
    v[1].x = m_width;
    v[1].y = 0.0f;
    v[2].x = m_width;
    v[2].y = m_height;
    v[3].x = 0.0f;
    v[3].y = m_height;
    for (int i = 0; i < kQuadVertexCount; ++i)
        v[i].z = 0.0f;
}

// Takes and releases no reference itself; that is left to the callers.
void G_SPRITE::SetTexture(KS_TEXTURE* newTexture)
{
    texture = newTexture;
    if (!m_vertexBlock)
        MakeVertexBlock();
    // One dimension left at kSizeFromTexture replaces both: 50 wide with the height left open
    // becomes 128 by 64 on a 128 by 64 texture. The default texture is skipped, so the marker
    // survives until a real one is bound.
    if (IsBound() && (m_width == kSizeFromTexture || m_height == kSizeFromTexture)) {
        m_width = static_cast<float>(texture->width);
        m_height = static_cast<float>(texture->height);
        PlaceVertices();
    }
    if (m_hotSpot <= kLastHotSpot)
        SetHotSpot(m_hotSpot, 0.0f, 0.0f);
}

void G_SPRITE::BindTexture()
{
    // Binding twice would take a second reference, while only one is given back.
    if (IsBound() || m_textureName.empty())
        return;
    KS_TEXTURE* found = g_resources ? g_resources->GetTextureByName(m_textureName) : nullptr;
    // For an unknown name the default texture ends up in place, so the sprite stays unbound and a
    // later call tries again.
    SetTexture(found ? found : Placeholder());
}

void G_SPRITE::UnbindTexture()
{
    if (!IsBound())
        return;
    if (g_resources)
        (void)g_resources->ReleaseTexture(texture);
    SetTexture(Placeholder());
}

void G_SPRITE::SetTextureName(const std::string& name)
{
    if (!IsBound()) {
        m_textureName = name;
        return;
    }
    // The old texture is released before the name changes, and the new name must be stored before
    // BindTexture looks it up. A size already taken from the old texture is kept by SetTexture.
    UnbindTexture();
    m_textureName = name;
    BindTexture();
}

// --- geometry ----------------------------------------------------------------------------

void G_SPRITE::SetHotSpot(int code, float dx, float dy)
{
    if (!transform || !vertices)
        return;
    // The extent is measured on the vertices, not read from m_width and m_height, so PlaceVertices
    // must run before this after a change of size.
    ApplyAnchor(*transform, code, vertices[1].x - vertices[0].x, vertices[3].y - vertices[0].y, dx,
                dy);
}

void G_SPRITE::SetHotSpotCode(int code)
{
    // A code above kLastHotSpot is stored but leaves the current anchor alone, and later size or
    // texture changes then leave it alone too.
    m_hotSpot = code;
    if (m_hotSpot <= kLastHotSpot)
        SetHotSpot(m_hotSpot, 0.0f, 0.0f);
}

void G_SPRITE::SetSize(float newWidth, float newHeight)
{
    m_width = newWidth;
    m_height = newHeight;
    PlaceVertices();
    if (m_hotSpot <= kLastHotSpot)
        SetHotSpot(m_hotSpot, 0.0f, 0.0f);
}

void G_SPRITE::SetColor(uint32_t argb)
{
    for (int i = 0; i < kQuadVertexCount; ++i)
        m_vertexBlock[i].color = argb;
}

void G_SPRITE::SetTexel(float left, float top, float right, float bottom)
{
    // Left may exceed right, which mirrors the picture; G_ANIMATION flips its frames this way.
    KS_BATCH_VERTEX* v = m_vertexBlock.get();
    v[0].u = v[3].u = left;
    v[1].u = v[2].u = right;
    v[0].v = v[1].v = top;
    v[2].v = v[3].v = bottom;
}

void G_SPRITE::SetUVFromSize()
{
    const KS_BATCH_VERTEX* v = m_vertexBlock.get();
    // Whole pixels; a size beyond 32 bits (only a damaged description gives one) saturates.
    const float pixelsWide = static_cast<float>(TruncateToInt32(v[1].x - v[0].x));
    const float pixelsHigh = static_cast<float>(TruncateToInt32(v[3].y - v[0].y));
    // A texture without pixels (or none at all) shows once instead of dividing by zero.
    const bool sized = texture && texture->width > 0 && texture->height > 0;
    // A quad 256 wide over a texture 64 wide gets 4, so the picture repeats four times where the
    // render state wraps.
    const float right = sized ? pixelsWide / static_cast<float>(texture->width) : 1.0f;
    const float bottom = sized ? pixelsHigh / static_cast<float>(texture->height) : 1.0f;
    SetTexel(0.0f, 0.0f, right, bottom);
}

void G_SPRITE::SetTransform(KS_TRANSFORM3* shared)
{
    // The hot spot is not applied to the new transform here; SetSize, SetTexture and
    // SetHotSpotCode do that.
    transform = m_transformSlot.Use(shared);
}

// --- drawing and hit testing ---------------------------------------------------------------

void G_SPRITE::Draw()
{
    SubmitPlaced(transform);
}

bool G_SPRITE::IsMouseOver() const
{
    if (!transform || !g_input)
        return false;
    const KS_TRANSFORM3 world = transform->GetWorld();
    // Only the world position and pivot are used, so the tested area is an upright rectangle of
    // the sprite's own size. Position 100, pivot 20 and width 40 cover 80 to 120, both edges
    // included.
    const float left = world.position.x - world.pivot.x;
    const float top = world.position.y - world.pivot.y;
    const float x = static_cast<float>(g_input->mouseX);
    const float y = static_cast<float>(g_input->mouseY);
    return x >= left && x <= left + m_width && y >= top && y <= top + m_height;
}

} // namespace KAV
