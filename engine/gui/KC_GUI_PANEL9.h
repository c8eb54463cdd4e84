#pragma once
// A frame of nine textures (four corners, four edges, a centre) drawn at any size of at least
// its corners; edges and centre tile instead of stretching. Input as the single panel's.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/KCPanelDrag.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KS_HIT_AREA.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_PANEL9 : public KC_GUI_OBJECT {
public:
    // Pieces in row order: top-left corner, top edge, top-right corner, left edge, centre,
    // right edge, bottom-left corner, bottom edge, bottom-right corner.
    static constexpr int kPieces = 9;
    enum Piece {
        kTopLeft,
        kTop,
        kTopRight,
        kLeft,
        kCentre,
        kRight,
        kBottomLeft,
        kBottom,
        kBottomRight
    };

    KC_GUI_PANEL9(int32_t id, const std::array<std::string, kPieces>& textureNames);
    ~KC_GUI_PANEL9() override;

    void Draw() override;
    KS_GUI_EVENT* OnMouseUp() override { return m_drag.OnMouseUp(*this); }
    KS_GUI_EVENT* OnMouseDown() override { return m_drag.OnMouseDown(*this, m_built ? &m_hitArea : nullptr); }
    KS_GUI_EVENT* OnMouseMove() override;
    // Not below the corners once built.
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    [[nodiscard]] KCPanelDrag& Drag() { return m_drag; }
    [[nodiscard]] float Width() const { return m_width; }
    [[nodiscard]] float Height() const { return m_height; }
    [[nodiscard]] float MinimumWidth() const { return m_minWidth; }
    [[nodiscard]] float MinimumHeight() const { return m_minHeight; }
    [[nodiscard]] const KS_QUAD* PieceQuad(int piece) const { return m_quads[piece].get(); }
    [[nodiscard]] bool IsBuilt() const { return m_built; }

private:
    void Build();
    void Layout();

    KCPanelDrag m_drag{false};
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_minWidth = 0.0f;
    float m_minHeight = 0.0f;
    std::array<std::unique_ptr<KS_QUAD>, kPieces> m_quads;
    std::array<KS_TRANSFORM3, kPieces> m_pieceTransforms;
    std::array<std::string, kPieces> m_textureNames;
    std::array<KS_TEXTURE*, kPieces> m_textures{};
    KS_TRANSFORM3 m_areaTransform; // centred on the panel's position
    KS_HIT_AREA m_hitArea;
    bool m_built = false;
};

} // namespace KAV
