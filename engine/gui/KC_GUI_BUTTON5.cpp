/*
 * Runs a push button as a state machine whose state number is also the texture frame. UpdateHover
 * moves it between normal and hovered, both on mouse moves and from a timed check in Update, and
 * sets the focus flag that presses and releases test. A press needs the hovered state and a
 * release the pressed one. The quad is made by the first AcquireResources; before that the button
 * takes no pointer input and draws nothing, but keeps the state it is given.
 */
#include "engine/gui/KC_GUI_BUTTON5.h"

#include "engine/gui/GuiResources.h"
#include "engine/platform/KCFrameTimer.h"

namespace KAV {

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int32_t id, const std::string& textureName)
    : KC_GUI_OBJECT(id), m_textureName(textureName)
{
    SetType(kGuiTypeButton5);
}

KC_GUI_BUTTON5::~KC_GUI_BUTTON5()
{
    ReleaseResources();
}

void KC_GUI_BUTTON5::SetState(int32_t state)
{
    m_state = state;
    ShowFrame();
}

void KC_GUI_BUTTON5::ShowFrame()
{
    if (m_quad)
        m_quad->SetFrame(kFrames, m_state);
}

bool KC_GUI_BUTTON5::IsPointerInside() const
{
    if (!m_quad)
        return false;
    float x = GuiMouseX();
    float y = GuiMouseY();
    // The pointer is brought into the button's own space, so it can be compared with the quad's
    // width and height.
    KS_TRANSFORM3::ToLocal(x, y, Transform());
    return x > 0.0f && x < m_quad->Width() && y > 0.0f && y < m_quad->Height();
}

void KC_GUI_BUTTON5::UpdateHover()
{
    if (!m_quad)
        return;
    const bool inside = IsPointerInside();
    if (inside && m_state == kNormal) {
        SetState(kHovered);
        CallWith(hoverIn);
        Event().code = kGuiEventPointerEntered;
        SetFocusFlag(true);
    } else if (!inside && (m_state == kHovered || m_state == kPressed)) {
        // Also drops a press when the pointer leaves, so a later release raises no click. A
        // disabled button matches neither branch and stays as it is.
        SetState(kNormal);
        CallWith(hoverOut);
        Event().code = kGuiEventPointerLeft;
        SetFocusFlag(false);
    }
}

// A pointer that rests while the button appears under it is noticed here; the event is not
// reported, only the state and the callbacks follow.
KS_GUI_EVENT* KC_GUI_BUTTON5::Update()
{
    m_hoverTimer += g_frameDelta;
    // With frames of 0.04 seconds the test runs on the third, at 0.12, and the excess is dropped.
    if (m_hoverTimer >= kHoverInterval) {
        UpdateHover();
        m_hoverTimer = 0.0f;
    }
    return nullptr;
}

KS_GUI_EVENT* KC_GUI_BUTTON5::OnMouseMove()
{
    Event().code = kGuiEventNone;
    UpdateHover();
    return RecordIfRaised();
}

KS_GUI_EVENT* KC_GUI_BUTTON5::OnMouseDown()
{
    if (!m_quad)
        return nullptr;
    Event().code = kGuiEventNone;
    if (!HasFocus() || m_state != kHovered || !LeftButtonWentDown())
        return nullptr;
    SetState(kPressed);
    (void)KS_CALLBACK::Invoke(press, reinterpret_cast<intptr_t>(this));
    return Raise(kGuiEventPressed);
}

KS_GUI_EVENT* KC_GUI_BUTTON5::OnMouseUp()
{
    if (!m_quad)
        return nullptr;
    Event().code = kGuiEventNone;
    if (!HasFocus() || m_state != kPressed || !LeftButtonWentUp())
        return nullptr;
    // The pointer may have left since the last hover test, so it is tested again. The state is set
    // before the click callback, so a state chosen there, such as disabled, stands.
    SetState(IsPointerInside() ? kHovered : kNormal);
    (void)KS_CALLBACK::Invoke(click, reinterpret_cast<intptr_t>(this));
    return Raise(kGuiEventClicked);
}

void KC_GUI_BUTTON5::SetEnabled(bool enabled)
{
    KC_GUI_OBJECT::SetEnabled(enabled);
    // Enabling gives the normal state even under a resting pointer; the next hover test then makes
    // it hovered.
    SetState(enabled ? kNormal : kDisabled);
}

void KC_GUI_BUTTON5::BuildQuad(KS_TEXTURE* texture)
{
    m_quad = std::make_unique<KS_QUAD>();
    if (texture) {
        (void)m_quad->InitFromTexture(texture, &Transform());
        // Sized to one frame, not the whole texture: 640 by 64 gives a button of 128 by 64, which
        // is also the area the pointer is tested against.
        SetQuadSize(*m_quad, static_cast<float>(texture->width) / kFrames,
                    static_cast<float>(texture->height));
    } else {
        m_quad->SetTransform(&Transform());
    }
    m_quad->SetHotSpot(4, 0.0f, 0.0f);
    ShowFrame();
}

void KC_GUI_BUTTON5::AcquireResources()
{
    // Acquired twice without a release in between, the button keeps its one reference.
    if (!m_texture || m_texture == GuiDefaultTexture())
        m_texture = AcquireGuiTexture(m_textureName);
    if (!m_quad)
        BuildQuad(m_texture);
    else if (m_quad->texture != m_texture)
        SetQuadTexture(*m_quad, m_texture);
    // A quad built just now has not been given the object's alpha yet.
    SetAlpha(Alpha());
}

void KC_GUI_BUTTON5::ReleaseResources()
{
    if (!m_texture)
        return;
    // The quad outlives the release, so a later AcquireResources swaps its texture instead of
    // building it again.
    ReleaseGuiTexture(m_texture);
    if (m_quad)
        SetQuadTexture(*m_quad, m_texture);
}

void KC_GUI_BUTTON5::SetAlpha(float alpha)
{
    if (m_quad)
        SetQuadAlpha(*m_quad, alpha);
}

void KC_GUI_BUTTON5::Draw()
{
    if (m_quad && IsVisible())
        m_quad->SubmitPlaced(m_quad->transform);
}

} // namespace KAV
