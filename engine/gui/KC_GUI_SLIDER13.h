#pragma once
// The slider with end caps, drawn from one texture of thirteen cells: start cap, end cap and
// thumb in three states each (idle, hovered, pressed), track start, track middle (tiled),
// track end and the fill between the track start and the thumb (tiled).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/KC_BASESLIDER.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_SLIDER13 : public KC_BASESLIDER {
public:
    static constexpr int kCells = 13;
    enum Piece {
        kStartCapPiece,
        kEndCapPiece,
        kThumbPiece,
        kTrackStart,
        kTrackEnd,
        kTrackMiddle,
        kFill,
        kPieceCount
    };

    KC_GUI_SLIDER13(int32_t id, const std::string& textureName, float buttonDistance, float min,
                    float max, float step, float value, float startX, float startY, float endX,
                    float endY, float radius);
    ~KC_GUI_SLIDER13() override;

    void Draw() override;
    KS_GUI_EVENT* OnMouseUp() override;
    KS_GUI_EVENT* OnMouseDown() override;
    KS_GUI_EVENT* OnMouseMove() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;
    void SetValue(float value) override;

    [[nodiscard]] bool IsBuilt() const { return m_built; }
    [[nodiscard]] const KS_QUAD* PieceQuad(Piece piece) const { return m_quads[piece].get(); }
    // The track's angle (radians) the pieces are turned by.
    [[nodiscard]] float Angle() const { return m_angle; }
    [[nodiscard]] float FillLength() const { return m_fillLength; }

private:
    void Build();
    void UpdateFill();
    void ShowStates();
    void ShowStrip(KS_QUAD& quad, int cell, float length);
    KS_GUI_EVENT* TakeBaseAnswer(KS_GUI_EVENT* answer);

    std::string m_textureName;
    KS_TEXTURE* m_texture = nullptr;
    std::array<std::unique_ptr<KS_QUAD>, kPieceCount> m_quads;
    std::array<KS_TRANSFORM3, kPieceCount> m_ownTransforms; // the pieces that are not parts
    float m_cellHeight = 0.0f;
    KS_VEC2 m_fillOffset;
    float m_fillLength = 0.0f;
    float m_middleLength = 0.0f;
    float m_angle = 0.0f;
    bool m_built = false;
};

} // namespace KAV
