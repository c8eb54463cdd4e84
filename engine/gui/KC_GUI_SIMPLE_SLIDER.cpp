/*
 * Keeps a value from 0 to 1 and the runner's place on the bar in step. AcquireResources fetches
 * two textures and builds the quads on its first call; after that SetValue moves the runner to a
 * value, and SetValueFromX derives the value from a screen position. A press on the runner starts
 * a drag, moves feed the pointer into SetValueFromX, and the button's release ends it. Draw reads
 * the runner's position back to decide how much of the bar is filled.
 */
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiResources.h"

namespace KAV {

KC_GUI_SIMPLE_SLIDER::KC_GUI_SIMPLE_SLIDER(int32_t id, const std::string& barTextureName,
                                           const std::string& runnerTextureName)
    : KC_GUI_OBJECT(id), m_barTextureName(barTextureName), m_runnerTextureName(runnerTextureName)
{}

KC_GUI_SIMPLE_SLIDER::~KC_GUI_SIMPLE_SLIDER()
{
    ReleaseResources();
}

float KC_GUI_SIMPLE_SLIDER::BarWorldX() const
{
    return Transform().GetWorld().position.x;
}

// The sizes come from the textures, so these are fetched first. A bar texture 200 wide and a
// runner 20 wide give a bar of 100 and a track of 80, on which the runner's position goes from -40
// to 40.
void KC_GUI_SIMPLE_SLIDER::Build()
{
    m_bar = std::make_unique<KS_QUAD>();
    if (m_barTexture)
        (void)m_bar->InitFromTexture(m_barTexture, &Transform());
    else
        m_bar->SetTransform(&Transform());
    m_barWidth = m_barTexture ? static_cast<float>(m_barTexture->width) / 2.0f : 0.0f;
    m_barHeight = m_bar->Height();
    SetQuadSize(*m_bar, m_barWidth, m_barHeight);
    m_bar->SetHotSpot(4, 0.0f, 0.0f);

    // The runner hangs under the bar's transform, so its position is an offset from the bar and it
    // follows when the bar moves.
    m_runnerTransform.parent = m_bar->transform;
    m_runner = std::make_unique<KS_QUAD>();
    if (m_runnerTexture)
        (void)m_runner->InitFromTexture(m_runnerTexture, &m_runnerTransform);
    else
        m_runner->SetTransform(&m_runnerTransform);
    m_runner->SetHotSpot(4, 0.0f, 0.0f);
    m_runnerWidth = m_runner->Width();
    m_runnerHeight = m_runner->Height();
    m_trackLength = m_barWidth - m_runnerWidth;
    m_runnerArea = KS_HIT_AREA::Rectangle(m_runnerWidth, m_runnerHeight, &m_runnerTransform);
    // Places the runner for a value set before the build. Going through whole pixels can shift the
    // value a little: with the bar at x 100 and a track of 80, 0.33 gives 86.4, cut to 86, and the
    // value becomes 0.325.
    SetValueFromX(TruncateToInt32(BarWorldX() - m_trackLength / 2.0f + m_trackLength * m_value));
    SetAlpha(Alpha());
}

void KC_GUI_SIMPLE_SLIDER::SetValueFromX(int32_t x)
{
    const float left = BarWorldX() - m_trackLength / 2.0f;
    // Cutting to whole pixels can land left of the track: with left at 60.5, an x of 50 becomes
    // 60. The clamp on the value below brings that back to 0.
    float clamped = static_cast<float>(TruncateToInt32(std::max(static_cast<float>(x), left)));
    clamped = static_cast<float>(TruncateToInt32(std::min(clamped, left + m_trackLength)));
    // A runner as wide as the bar has no track to move along: it stays at the start.
    m_value =
        m_trackLength > 0.0f ? std::clamp((clamped - left) / m_trackLength, 0.0f, 1.0f) : 0.0f;
    m_runnerTransform.position = {m_value * m_trackLength - m_trackLength / 2.0f, 0.0f, 0.0f};
}

void KC_GUI_SIMPLE_SLIDER::SetValue(float value)
{
    // NaN and the infinities become 0; the clamp alone would let NaN through.
    m_value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (IsBuilt())
        m_runnerTransform.position = {m_value * m_trackLength - m_trackLength / 2.0f, 0.0f, 0.0f};
}

void KC_GUI_SIMPLE_SLIDER::AcquireResources()
{
    // Null or the default texture counts as not holding the slider's own one, so a texture already
    // held is not fetched again.
    if (!m_runnerTexture || m_runnerTexture == GuiDefaultTexture())
        m_runnerTexture = AcquireGuiTexture(m_runnerTextureName);
    if (!m_barTexture || m_barTexture == GuiDefaultTexture())
        m_barTexture = AcquireGuiTexture(m_barTextureName);
    if (IsBuilt()) {
        (void)m_bar->SetTexture(m_barTexture);
        (void)m_runner->SetTexture(m_runnerTexture);
        SetAlpha(Alpha());
        return;
    }
    Build();
}

void KC_GUI_SIMPLE_SLIDER::ReleaseResources()
{
    if (m_runnerTexture)
        ReleaseGuiTexture(m_runnerTexture);
    if (m_barTexture)
        ReleaseGuiTexture(m_barTexture);
    if (IsBuilt()) {
        (void)m_bar->SetTexture(m_barTexture);
        (void)m_runner->SetTexture(m_runnerTexture);
    }
}

void KC_GUI_SIMPLE_SLIDER::SetAlpha(float alpha)
{
    if (m_bar)
        SetQuadAlpha(*m_bar, alpha);
    if (m_runner)
        SetQuadAlpha(*m_runner, alpha);
}

// The bar is drawn twice from its one quad: the empty left half at full width, then the
// filled right half up to the runner, both from the bar's left edge.
void KC_GUI_SIMPLE_SLIDER::Draw()
{
    if (!IsBuilt() || !IsVisible())
        return;
    KS_QUAD& bar = *m_bar;
    const float uMiddle = (bar.uvLeft + bar.uvRight) / 2.0f;
    KS_BATCH_VERTEX* v = bar.vertices;
    auto show = [&](float uFrom, float uTo, float width) {
        v[0].u = v[3].u = uFrom;
        v[1].u = v[2].u = uTo;
        v[0].v = v[1].v = bar.uvTop;
        v[2].v = v[3].v = bar.uvBottom;
        SetQuadSize(bar, width, m_barHeight);
    };
    show(bar.uvLeft, uMiddle, m_barWidth);
    bar.SubmitPlaced(bar.transform);

    const float runnerX = m_runnerTransform.GetWorld().position.x;
    const float barLeft = BarWorldX() - m_barWidth / 2.0f;
    // The fill ends at the runner's position, not at the value: with a bar of 100 and a runner of
    // 20, value 0 gives t 0.1 and value 0.5 gives t 0.5.
    const float t =
        m_barWidth > 0.0f ? std::clamp((runnerX - barLeft) / m_barWidth, 0.0f, 1.0f) : 0.0f;
    show(uMiddle, uMiddle + t * (bar.uvRight - uMiddle), t * m_barWidth);
    bar.SubmitPlaced(bar.transform);

    // Puts the quad back to the empty half at full width, so it is not left cut to the fill.
    show(bar.uvLeft, uMiddle, m_barWidth);
    m_runner->SubmitPlaced(m_runner->transform);
}

// Only the left button grabs the runner; a key pressed over it changes nothing.
KS_GUI_EVENT* KC_GUI_SIMPLE_SLIDER::OnMouseDown()
{
    Event().code = kGuiEventNone;
    if (!IsBuilt() || !LeftButtonWentDown() || !m_runnerArea.Contains(PointerX(), PointerY()))
        return nullptr;
    m_dragging = true;
    return Raise(kGuiEventPressed);
}

KS_GUI_EVENT* KC_GUI_SIMPLE_SLIDER::OnMouseMove()
{
    Event().code = kGuiEventNone;
    if (!m_dragging)
        return nullptr;
    // There is no hit test during a drag, so it goes on when the pointer leaves the runner. The
    // runner's position jumps to the pointer's x; the offset at which it was grabbed is not kept.
    SetValueFromX(TruncateToInt32(PointerX()));
    return Raise(kGuiEventDragged);
}

KS_GUI_EVENT* KC_GUI_SIMPLE_SLIDER::OnMouseUp()
{
    Event().code = kGuiEventNone;
    if (!m_dragging || !LeftButtonWentUp())
        return nullptr;
    m_dragging = false;
    return Raise(kGuiEventClicked);
}

} // namespace KAV
