/*
 * Keeps an on/off value and slides a knob quad over a panel quad to show it. A left press goes
 * through SetChecked, which flips the value at once and queues a move in m_bots; Update advances
 * that move, and its end calls OnMoveDone, which lets the next change in. Nothing is drawn,
 * pressed or changed until AcquireResources has built the quads.
 */
#include "engine/gui/KC_GUI_CHECKBOX_IOS.h"

#include "engine/gui/GuiResources.h"
#include "engine/scene/KCBot_Move.h"

namespace KAV {

KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int32_t id, const std::string& panelTextureName,
                                         const std::string& knobTextureName)
    : KC_GUI_CHECKBOX_INTERFACE(id), m_panelTextureName(panelTextureName),
      m_knobTextureName(knobTextureName)
{
    SetType(kGuiTypeCheckboxIos);
}

KC_GUI_CHECKBOX_IOS::~KC_GUI_CHECKBOX_IOS()
{
    // The queued moves hold raw pointers to this object and its knob transform, so they go first.
    m_bots.DeleteAll();
    ReleaseResources();
}

KS_GUI_EVENT* KC_GUI_CHECKBOX_IOS::Update()
{
    m_bots.Update();
    return nullptr;
}

// The switch toggles on the press itself. Only the left button does: keys travel the same
// walk and must not flip an option the pointer happens to rest on.
KS_GUI_EVENT* KC_GUI_CHECKBOX_IOS::OnMouseDown()
{
    Event().code = kGuiEventNone;
    if (!m_built || !LeftButtonWentDown() || !m_hitArea.Contains(GuiMouseX(), GuiMouseY()))
        return nullptr;
    SetChecked(!m_checked, false);
    return Raise(kGuiEventClicked);
}

// The callback carries only an integer, so SetChecked sends this through it and the cast here
// turns it back.
void KC_GUI_CHECKBOX_IOS::OnMoveDone(intptr_t self)
{
    reinterpret_cast<KC_GUI_CHECKBOX_IOS*>(self)->m_idle = true;
}

void KC_GUI_CHECKBOX_IOS::SetChecked(bool checked, bool instant)
{
    if (!m_knob || checked == m_checked || !m_idle)
        return;
    // The value changes before the knob does, so IsChecked already gives the new state during the
    // slide.
    m_checked = checked;
    const KS_VECTOR3 target = checked ? m_checkedPosition : m_uncheckedPosition;
    if (instant) {
        m_knobTransform.position = {target.x, target.y, 0.0f};
        return;
    }
    // Stays false until OnMoveDone, so Update has to keep running or later changes are refused.
    m_idle = false;
    auto move = std::make_unique<KCBot_Move>(&m_knobTransform, m_knobTransform.position, target,
                                             kMoveTime, 0.0f);
    move->SetCallback(reinterpret_cast<intptr_t>(this), &OnMoveDone);
    m_bots.Add(std::move(move));
}

void KC_GUI_CHECKBOX_IOS::Draw()
{
    if (!m_built || !IsVisible())
        return;
    m_panel->SubmitPlaced(m_panel->transform);
    m_knob->SubmitPlaced(m_knob->transform);
}

void KC_GUI_CHECKBOX_IOS::Build()
{
    m_panel = std::make_unique<KS_QUAD>();
    m_knob = std::make_unique<KS_QUAD>();
    if (m_panelTexture)
        (void)m_panel->InitFromTexture(m_panelTexture, &Transform());
    else
        m_panel->SetTransform(&Transform());
    // m_panel->transform is set just above, so this cannot move up; the parent makes the knob
    // follow the panel.
    m_knobTransform.parent = m_panel->transform;
    if (m_knobTexture)
        (void)m_knob->InitFromTexture(m_knobTexture, &m_knobTransform);
    else
        m_knob->SetTransform(&m_knobTransform);
    m_hitArea = KS_HIT_AREA::Rectangle(m_panel->Width(), m_panel->Height(), &Transform());
    // With both quads centred, this offset puts the knob's edge on the panel's edge: a panel 100
    // wide and a knob 40 wide give 30, so checked is x -30 and unchecked x 30.
    const float a = m_panel->Width() / 2.0f - m_knob->Width() / 2.0f;
    m_checkedPosition = {-a, 0.0f, 0.0f};
    m_uncheckedPosition = {a, 0.0f, 0.0f};
    m_knobTransform.position = m_checked ? m_checkedPosition : m_uncheckedPosition;
    m_panel->SetHotSpot(4, 0.0f, 0.0f);
    m_knob->SetHotSpot(4, 0.0f, 0.0f);
    m_built = true;
}

void KC_GUI_CHECKBOX_IOS::AcquireResources()
{
    if (!m_panelTexture || m_panelTexture == GuiDefaultTexture())
        m_panelTexture = AcquireGuiTexture(m_panelTextureName);
    if (!m_knobTexture || m_knobTexture == GuiDefaultTexture())
        m_knobTexture = AcquireGuiTexture(m_knobTextureName);
    if (!m_built) {
        Build();
    } else {
        SetQuadTexture(*m_panel, m_panelTexture);
        SetQuadTexture(*m_knob, m_knobTexture);
    }
    SetAlpha(Alpha());
}

void KC_GUI_CHECKBOX_IOS::ReleaseResources()
{
    if (m_panelTexture)
        ReleaseGuiTexture(m_panelTexture);
    if (m_knobTexture)
        ReleaseGuiTexture(m_knobTexture);
    if (m_built) {
        SetQuadTexture(*m_panel, m_panelTexture);
        SetQuadTexture(*m_knob, m_knobTexture);
    }
}

void KC_GUI_CHECKBOX_IOS::SetAlpha(float alpha)
{
    if (!m_built)
        return;
    SetQuadAlpha(*m_panel, alpha);
    SetQuadAlpha(*m_knob, alpha);
}

} // namespace KAV
