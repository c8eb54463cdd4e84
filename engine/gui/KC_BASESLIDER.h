#pragma once
// The behaviour of the slider with end caps: a straight track of any direction between two
// caps; a left click on a cap steps the value down or up by the step, and the thumb can be
// dragged along the track, snapping the value to multiples of the step.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/KS_CALLBACK.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KS_HIT_AREA.h"

namespace KAV {

struct KS_VEC2 {
    float x = 0.0f;
    float y = 0.0f;
};

class KC_BASESLIDER : public KC_GUI_OBJECT {
public:
    enum Part { kStartCap = 0, kEndCap = 1, kThumb = 2 };
    enum PartState : int32_t { kIdle = 0, kHovered = 1, kPressed = 2 };

    // The track's ends are given in the parent's space; the slider stands at their midpoint.
    KC_BASESLIDER(int32_t id, float buttonDistance, float min, float max, float step, float value,
                  float startX, float startY, float endX, float endY, float radius,
                  float cellWidth);
    ~KC_BASESLIDER() override;

    KS_GUI_EVENT* OnMouseUp() override;
    KS_GUI_EVENT* OnMouseDown() override;
    KS_GUI_EVENT* OnMouseMove() override;

    // Clamped to the range; moves the thumb and calls the value-changed callback.
    virtual void SetValue(float value);
    // Places the caps (relative to the slider) and the direction, then SetRange.
    void SetTrack(float startX, float startY, float endX, float endY);
    void SetRange(float min, float max);

    [[nodiscard]] float Value() const { return m_value; }
    [[nodiscard]] float Min() const { return m_min; }
    [[nodiscard]] float Max() const { return m_max; }
    [[nodiscard]] float Step() const { return m_step; }
    [[nodiscard]] int32_t PartStateOf(Part part) const { return m_states[part]; }
    [[nodiscard]] bool IsDragging() const { return m_dragging; }
    [[nodiscard]] KS_TRANSFORM3& PartTransform(Part part) { return m_partTransforms[part]; }
    [[nodiscard]] const KS_HIT_AREA& PartArea(Part part) const { return m_areas[part]; }
    [[nodiscard]] KS_VEC2 Direction() const { return m_direction; }

    // Owned; from the description's "VALUE_CHANGED" script.
    std::unique_ptr<KS_CALLBACK> valueChanged;

protected:
    // Moves the raw ends in by half a cell, stands the slider at their midpoint and lays the
    // track out again.
    void PlaceTrack(float cellWidth);
    [[nodiscard]] KS_VEC2 PartPosition(Part part) const;
    void SetPartPosition(Part part, KS_VEC2 position);

    float m_inset = 0.0f;
    float m_cellWidth = 0.0f;
    float m_buttonDistance = 1.5f;
    KS_VEC2 m_insetVector;
    KS_VEC2 m_perUnit;
    KS_VEC2 m_direction;

private:
    [[nodiscard]] bool PointerNearTrack() const;
    void HoverParts();
    void DragStep();

    float m_min = 0.0f;
    float m_max = 100.0f;
    float m_step = 5.0f;
    float m_value = 0.0f;
    KS_VEC2 m_rawStart;
    KS_VEC2 m_rawEnd;
    std::array<int32_t, 3> m_states{};
    bool m_dragging = false;
    std::array<int32_t, 4> m_trackBox{};
    std::array<KS_HIT_AREA, 3> m_areas;
    std::array<KS_TRANSFORM3, 3> m_partTransforms;
};

} // namespace KAV
