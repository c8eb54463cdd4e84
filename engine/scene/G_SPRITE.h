#pragma once
// The engine's named, textured rectangle: it keeps the resource name of its texture, binds
// and releases that texture through the resource repository (one reference while bound),
// reads its placement and look from an XML node and draws itself through the batch.
//
// While no real texture is bound the sprite points at the renderer's default texture, the
// placeholder, which is drawn like any texture and never released.

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/scene/KC_MESH.h"
#include "engine/scene/KS_TRANSFORM_SLOT.h"

namespace KAV {

class G_SPRITE : public KC_MESH {
public:
    // The size that means "take it from the texture when bound".
    static constexpr float kSizeFromTexture = -1.0f;
    // Hot-spot codes above this leave the pivot alone.
    static constexpr int kLastHotSpot = 8;

    G_SPRITE();
    // Not bound yet: the owner calls BindTexture when the sprite is needed.
    explicit G_SPRITE(const std::string& textureName);
    // The default state, then Load.
    explicit G_SPRITE(const pugi::xml_node& node);
    // Carries the state word, texture name, size, hot spot and transform (an owned one
    // copied, a shared one shared) and binds when the source is bound; colours and UVs
    // start fresh (white, the whole texture).
    G_SPRITE(const G_SPRITE& other);
    G_SPRITE& operator=(const G_SPRITE& other);
    virtual ~G_SPRITE();

    // Reads the child elements "FILE" (or the attribute "TEXTURE"), "HOT_SPOT", "POS",
    // "TRANSFORM", "SIZE", "COLOR" and "TEXEL". Does not bind. False for a null node.
    virtual bool Load(const pugi::xml_node& node);
    // Takes one repository reference on the named texture; nothing when already bound or
    // the name is empty. An unknown or unreadable name leaves the placeholder.
    virtual void BindTexture();
    // Gives the reference back and returns to the placeholder; nothing when unbound.
    virtual void UnbindTexture();

    // Points the mesh at `newTexture` (the vertex block is made on first use); a real
    // texture fills a size of -1 from its pixel size; the hot spot is applied again.
    void SetTexture(KS_TEXTURE* newTexture);
    // Rebinds under the new name when bound, else only renames.
    void SetTextureName(const std::string& name);
    [[nodiscard]] const std::string& TextureName() const { return m_textureName; }
    [[nodiscard]] bool IsBound() const;

    // The anchor rule of KS_QUAD::SetHotSpot on this sprite's vertices and transform.
    void SetHotSpot(int code, float dx, float dy);
    // Stores the code and applies it (codes above 8 leave the pivot alone).
    void SetHotSpotCode(int code);
    [[nodiscard]] int HotSpotCode() const { return m_hotSpot; }

    // New size in pixels: the vertex positions follow and the hot spot is applied again.
    void SetSize(float newWidth, float newHeight);
    [[nodiscard]] float Width() const { return m_width; }
    [[nodiscard]] float Height() const { return m_height; }

    // Every vertex takes the ARGB colour.
    void SetColor(uint32_t argb);
    // UVs: vertices 0 and 3 u = left, 0 and 1 v = top, 1 and 2 u = right, 2 and 3 v = bottom.
    // Passing right < left mirrors the picture.
    void SetTexel(float left, float top, float right, float bottom);
    // One texture pixel per screen pixel over the current size (repeats the texture).
    void SetUVFromSize();

    // Shares `shared` (not owned); null gives the sprite a fresh transform of its own.
    void SetTransform(KS_TRANSFORM3* shared);
    [[nodiscard]] bool OwnsTransform() const { return m_transformSlot.Owns(); }

    // The world matrix of the transform becomes the renderer's current matrix, then the
    // mesh goes to the batch.
    void Draw();
    // The mouse (whole pixels) inside the unrotated, unscaled rectangle, edges included.
    [[nodiscard]] bool IsMouseOver() const;

    // The renderer's default texture, or null when there is no renderer.
    [[nodiscard]] static KS_TEXTURE* Placeholder();

private:
    void MakeVertexBlock();
    void PlaceVertices();
    void CopyFrom(const G_SPRITE& other);
    void FreeOwnedState();

    std::unique_ptr<KS_BATCH_VERTEX[]> m_vertexBlock;
    std::string m_textureName;
    float m_width = kSizeFromTexture;
    float m_height = kSizeFromTexture;
    int32_t m_hotSpot = 4;
    KS_TRANSFORM_SLOT m_transformSlot;
};

} // namespace KAV
