#pragma once
// A stretchable frame made of nine sprites (four corners, four edges, a centre) placed
// around one transform whose origin is the frame's centre. The edges and the centre are
// stretched, with their textures repeated along the stretched direction.

#include <array>
#include <string>

#include <pugixml.hpp>

#include "engine/scene/G_SPRITE.h"

namespace KAV {

class G_SPRITE9 {
public:
    // Piece order (also the drawing order).
    enum Piece { UL = 0, UP, UR, RT, DR, DN, DL, LT, MID, PieceCount };

    // Nine unbound pieces linked to the frame's transform.
    G_SPRITE9();
    G_SPRITE9(const G_SPRITE9&) = delete;
    G_SPRITE9& operator=(const G_SPRITE9&) = delete;

    // The attributes "ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"; missing ones
    // leave their piece unchanged.
    void LoadTextures(const pugi::xml_node& node);
    // Names in the attribute order above: ul, up, ur, lt, mid, rt, dl, dn, dr.
    void SetTextureNames(const std::string& ul, const std::string& up, const std::string& ur,
                         const std::string& lt, const std::string& mid, const std::string& rt,
                         const std::string& dl, const std::string& dn, const std::string& dr);
    // Binds every piece, derives the minimum size, fills an unset width (-1) or height (0)
    // from it, then lays out.
    void BindTextures();
    void UnbindTextures();
    // Sizes the stretched pieces to the frame's size and places every piece around the centre.
    void Layout();
    // Parents every piece to the frame's transform and sets the repeat bits of the edges and
    // the centre. The constructor calls it; call it again after replacing a piece.
    void LinkParts();
    // The bound pieces in piece order.
    void Draw();

    // The frame's size in pixels; Layout places the pieces for it.
    void SetSize(float newWidth, float newHeight);
    [[nodiscard]] float Width() const { return width; }
    [[nodiscard]] float Height() const { return height; }
    [[nodiscard]] float MinWidth() const { return minWidth; }
    [[nodiscard]] float MinHeight() const { return minHeight; }

    [[nodiscard]] G_SPRITE& PieceAt(Piece piece) { return pieces[piece]; }
    [[nodiscard]] const G_SPRITE& PieceAt(Piece piece) const { return pieces[piece]; }

    KS_TRANSFORM3 transform; // the centre of the frame; parent of every piece

private:
    [[nodiscard]] float LeftWidth() const;
    [[nodiscard]] float RightWidth() const;
    [[nodiscard]] float TopHeight() const;
    [[nodiscard]] float BottomHeight() const;

    std::array<G_SPRITE, PieceCount> pieces;
    float width = G_SPRITE::kSizeFromTexture;
    float height = 0.0f;
    float minWidth = 0.0f;
    float minHeight = 0.0f;
};

} // namespace KAV
