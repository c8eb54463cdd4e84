/*
 * Lays out a straight track and turns pointer input into a value and a thumb position. Layout runs
 * one way: PlaceTrack sets the slider's midpoint, SetTrack the caps and direction, SetRange the
 * travel per unit of value, and SetValue the thumb. The mouse handlers share one state per part
 * plus a dragging flag: a move hovers a part, a press takes a hovered part and a release acts on a
 * pressed one. Dragging writes the value directly, and the value-changed callback waits for the
 * SetValue that ends the drag.
 */
#include "engine/gui/KC_BASESLIDER.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiResources.h"

namespace KAV {

namespace {

float Length(KS_VEC2 v)
{
    return std::hypot(v.x, v.y);
}

KS_VEC2 Minus(KS_VEC2 a, KS_VEC2 b)
{
    return {a.x - b.x, a.y - b.y};
}

KS_VEC2 Plus(KS_VEC2 a, KS_VEC2 b)
{
    return {a.x + b.x, a.y + b.y};
}

KS_VEC2 Times(KS_VEC2 a, float f)
{
    return {a.x * f, a.y * f};
}

// The unit vector from a to b; the raw difference when they coincide.
KS_VEC2 DirectionOf(KS_VEC2 a, KS_VEC2 b)
{
    const KS_VEC2 d = Minus(b, a);
    const float length = Length(d);
    return length > 0.0f ? Times(d, 1.0f / length) : d;
}

// How far the pointer may stray from the track and still hold the slider: an ellipse around
// the track whose sum of distances exceeds its length by 5 percent at most.
constexpr float kNearMargin = 0.05f;

} // namespace

KC_BASESLIDER::KC_BASESLIDER(int32_t id, float buttonDistance, float min, float max, float step,
                             float value, float startX, float startY, float endX, float endY,
                             float radius, float cellWidth)
    : KC_GUI_OBJECT(id), m_buttonDistance(buttonDistance), m_min(min), m_max(max), m_step(step),
      m_value(value), m_rawStart{startX, startY}, m_rawEnd{endX, endY}
{
    for (int part = 0; part < 3; ++part) {
        // The parts hang under the slider's transform, and each hit circle points at a transform
        // held in this same object, so both follow when the slider moves.
        m_partTransforms[part].parent = &Transform();
        m_areas[part] = KS_HIT_AREA::Circle(radius, &m_partTransforms[part]);
    }
    // Reaches the virtual SetValue, which resolves to this class's version while the constructor
    // runs; valueChanged is still empty, so no callback fires.
    PlaceTrack(cellWidth);
}

KC_BASESLIDER::~KC_BASESLIDER() = default;

KS_VEC2 KC_BASESLIDER::PartPosition(Part part) const
{
    const KS_VECTOR3& p = m_partTransforms[part].position;
    return {p.x, p.y};
}

void KC_BASESLIDER::SetPartPosition(Part part, KS_VEC2 position)
{
    m_partTransforms[part].position = {position.x, position.y, 0.0f};
}

void KC_BASESLIDER::PlaceTrack(float cellWidth)
{
    m_cellWidth = cellWidth;
    m_inset = m_buttonDistance * cellWidth;
    const KS_VEC2 u = DirectionOf(m_rawStart, m_rawEnd);
    // With raw ends at x 0 and 200 and a cell width of 20, the ends move in to 10 and 190, the
    // slider stands at 100 and the caps lie at -90 and 90 relative to it.
    const KS_VEC2 start = Plus(m_rawStart, Times(u, cellWidth / 2.0f));
    const KS_VEC2 end = Minus(m_rawEnd, Times(u, cellWidth / 2.0f));
    const KS_VEC2 middle{(start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f};
    SetPosition(middle.x, middle.y, 0.0f);
    SetTrack(start.x - middle.x, start.y - middle.y, end.x - middle.x, end.y - middle.y);
}

void KC_BASESLIDER::SetTrack(float startX, float startY, float endX, float endY)
{
    SetPartPosition(kStartCap, {startX, startY});
    SetPartPosition(kEndCap, {endX, endY});
    m_direction = DirectionOf({startX, startY}, {endX, endY});
    const float half = m_cellWidth / 2.0f;
    m_trackBox = {TruncateToInt32(std::min(startX, endX) - half),
                  TruncateToInt32(std::min(startY, endY) - half),
                  TruncateToInt32(std::max(startX, endX) + half),
                  TruncateToInt32(std::max(startY, endY) + half)};
    SetRange(m_min, m_max);
}

void KC_BASESLIDER::SetRange(float min, float max)
{
    m_min = min;
    m_max = max;
    const float trackLength = Length(Minus(PartPosition(kEndCap), PartPosition(kStartCap)));
    const float span = std::fabs(max - min);
    // The thumb's travel leaves out one inset at each end. Caps 260 apart with an inset of 30
    // leave 200 for a range of 0 to 100, so 2 per unit, and the value 50 puts the thumb 130 from
    // the start cap. An empty range gives 0 instead of a division by zero.
    const float units = span > 0.0f ? (trackLength - 2.0f * m_inset) / span : 0.0f;
    m_insetVector = Times(m_direction, m_inset);
    m_perUnit = Times(m_direction, units);
    // Clamps the present value to the new range and places the thumb with the new scale.
    SetValue(m_value);
}

void KC_BASESLIDER::SetValue(float value)
{
    // NaN and infinities fall back to the minimum, since they would otherwise spoil the thumb's
    // position or jump to an end.
    if (!std::isfinite(value))
        value = m_min;
    m_value = std::max(std::min(value, m_max), m_min);
    SetPartPosition(kThumb, Plus(Plus(PartPosition(kStartCap), m_insetVector),
                                 Times(m_perUnit, m_value - m_min)));
    // Runs on every call, even when the value stays the same.
    if (valueChanged && valueChanged->function)
        valueChanged->function(valueChanged->userData);
}

bool KC_BASESLIDER::PointerNearTrack() const
{
    const KS_VEC2 pointer{GuiMouseX(), GuiMouseY()};
    const KS_VECTOR3 s = m_partTransforms[kStartCap].GetWorld().position;
    const KS_VECTOR3 e = m_partTransforms[kEndCap].GetWorld().position;
    const KS_VEC2 start{s.x, s.y};
    const KS_VEC2 end{e.x, e.y};
    const float length = Length(Minus(end, start));
    // For a track 200 long the two distances may add up to 210. That allows about 32 sideways at
    // the middle but only 5 beyond either end.
    return Length(Minus(pointer, start)) + Length(Minus(pointer, end)) - length <=
           kNearMargin * length;
}

void KC_BASESLIDER::HoverParts()
{
    // Stops at the first part that raises an event, so one move reports one change and the other
    // parts wait for a later move. A pressed part matches neither branch, so leaving its circle
    // does not release it.
    for (int part = 0; part < 3 && Event().code == kGuiEventNone; ++part) {
        const bool inside = m_areas[part].Contains(PointerX(), PointerY());
        if (m_states[part] == kIdle && inside) {
            m_states[part] = kHovered;
            Event().code = kGuiEventPointerEntered;
        } else if (m_states[part] == kHovered && !inside) {
            m_states[part] = kIdle;
            Event().code = kGuiEventPointerLeft;
            m_dragging = false;
        }
    }
}

// The thumb follows the pointer's projection on the track; the value snaps to the step and
// to the ends. A step below one or an empty range cannot be snapped to: the value then keeps
// the plain position.
void KC_BASESLIDER::DragStep()
{
    const KS_VECTOR3 s = m_partTransforms[kStartCap].GetWorld().position;
    const KS_VEC2 fromStart = Minus({GuiMouseX(), GuiMouseY()}, {s.x, s.y});
    // Clamped at the start cap only; a pointer past the far end is brought back by the snap to the
    // maximum below.
    const float along = std::max(0.0f, fromStart.x * m_direction.x + fromStart.y * m_direction.y);
    const KS_VEC2 startCap = PartPosition(kStartCap);
    SetPartPosition(kThumb, Plus(startCap, Times(m_direction, along)));

    const float unitLength = Length(m_perUnit);
    float value = m_min;
    if (unitLength > 0.0f) {
        const float travelled = Length(Minus(PartPosition(kThumb), startCap)) - m_inset;
        // With 2 per unit, an inset of 30, a minimum of 0 and a step of 5, a thumb 104 from the
        // start cap has travelled 74, which gives 37 and then 35. The thumb stays at 104 until
        // SetValue moves it to 100.
        value = std::floor(travelled / unitLength + m_min);
        const int64_t whole = static_cast<int64_t>(TruncateToInt32(value));
        const int64_t step = static_cast<int64_t>(TruncateToInt32(m_step));
        if (step >= 1)
            value -= static_cast<float>(whole % step);
    }
    // The maximum need not be a multiple of the step: in a range of 0 to 98 with step 5, a value
    // of 95 is above 93 and becomes 98.
    if (value > m_max - m_step) {
        value = m_max;
        SetPartPosition(kThumb, Minus(PartPosition(kEndCap), m_insetVector));
    }
    // A thumb short of the inset gives a value below the minimum and ends here too.
    if (value < m_min + m_step) {
        value = m_min;
        SetPartPosition(kThumb, Plus(startCap, m_insetVector));
    }
    m_value = value;
    Event().code = kGuiEventValueChanged;
}

KS_GUI_EVENT* KC_BASESLIDER::OnMouseMove()
{
    Event().code = kGuiEventNone;
    const bool near = PointerNearTrack();
    SetFocusFlag(near);
    if (near) {
        HoverParts();
        // A hover change takes up the whole move, so the drag goes on with the next one.
        if (Event().code != kGuiEventNone)
            return &Event();
        if (m_states[kThumb] == kPressed && m_dragging)
            DragStep();
    } else if (m_states[kThumb] == kPressed) {
        // Straying from the track ends the drag: SetValue puts the thumb at its snapped place and
        // runs the callback that DragStep left out.
        m_dragging = false;
        m_states[kThumb] = kHovered;
        SetValue(m_value);
        Event().code = kGuiEventValueChanged;
    }
    return RecordIfRaised();
}

KS_GUI_EVENT* KC_BASESLIDER::OnMouseDown()
{
    Event().code = kGuiEventNone;
    // The focus flag comes from the last move, so a press counts only after a move near the track.
    if (HasFocus() && LeftButtonWentDown()) {
        for (int part = 0; part < 3; ++part) {
            if (m_states[part] != kHovered)
                continue;
            m_states[part] = kPressed;
            m_dragging = true;
            Event().code = kGuiEventPressed;
            break;
        }
    }
    (void)KS_CALLBACK::Invoke(press);
    return RecordIfRaised();
}

KS_GUI_EVENT* KC_BASESLIDER::OnMouseUp()
{
    Event().code = kGuiEventNone;
    if (LeftButtonWentUp()) {
        int pressed = -1;
        for (int part = 0; part < 3 && pressed < 0; ++part) {
            if (m_states[part] == kPressed)
                pressed = part;
        }
        // The pointer's place is not tested again: the pressed part acts wherever the button is
        // released. SetValue clamps the step at the ends, and for the thumb it settles the dragged
        // value.
        if (pressed == kStartCap)
            SetValue(m_value - m_step);
        else if (pressed == kEndCap)
            SetValue(m_value + m_step);
        else if (pressed == kThumb)
            SetValue(m_value);
        if (pressed >= 0) {
            m_states[pressed] = kHovered;
            m_dragging = false;
            Event().code = kGuiEventValueChanged;
        }
    }
    (void)KS_CALLBACK::Invoke(click);
    return RecordIfRaised();
}

} // namespace KAV
