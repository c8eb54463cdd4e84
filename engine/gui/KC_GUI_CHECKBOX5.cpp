/*
 * Keeps a checkbox whose state doubles as a frame number, while a checked box holds its hover and
 * press in two separate flags. A move hovers, a left press arms m_pressed, and the release of an
 * armed box toggles it and then calls click. The quad and hit area are built by the first
 * AcquireResources; until then pointer input and drawing do nothing, while the state and a
 * requested size are kept for the build.
 */
#include "engine/gui/KC_GUI_CHECKBOX5.h"

#include "engine/gui/GuiResources.h"

namespace KAV {

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int32_t id, const std::string& textureName)
    : KC_GUI_CHECKBOX_INTERFACE(id), m_textureName(textureName)
{
    SetType(kGuiTypeCheckbox5);
}

KC_GUI_CHECKBOX5::~KC_GUI_CHECKBOX5()
{
    ReleaseResources();
}

void KC_GUI_CHECKBOX5::ShowFrame(int frame)
{
    if (m_quad)
        m_quad->SetFrame(kFrames, frame);
}

void KC_GUI_CHECKBOX5::SetChecked(bool checked, bool)
{
    // Replaces a hovered or pressed state as well, and runs no callback; the second argument is
    // ignored.
    m_state = checked ? kChecked : kUnchecked;
    ShowFrame(m_state);
}

KS_GUI_EVENT* KC_GUI_CHECKBOX5::OnMouseMove()
{
    Event().code = kGuiEventNone;
    if (!m_built)
        return nullptr;
    const bool inside = m_hitArea.Contains(PointerX(), PointerY());
    if (inside && m_state == kChecked) {
        // The state has to stay kChecked to remember the tick, so the hover is kept in m_hot.
        m_hot = true;
        SetFocusFlag(true);
        CallWith(hoverIn);
        Event().code = kGuiEventPointerEntered;
    } else if (inside && m_state == kUnchecked) {
        m_state = kHovered;
        CallWith(hoverIn);
        Event().code = kGuiEventPointerEntered;
        SetFocusFlag(true);
    } else if (!inside && m_state == kChecked) {
        m_hot = false;
        // Disarms the box, so a press that is dragged off a checked box does not clear it on
        // release.
        m_pressed = false;
    } else if (!inside && m_state == kHovered) {
        m_state = kUnchecked;
        m_pressed = false;
        CallWith(hoverOut);
        Event().code = kGuiEventPointerLeft;
        SetFocusFlag(false);
    }
    ShowFrame(m_state);
    return RecordIfRaised();
}

// Keys travel the same walk as the buttons; only the left button may toggle the box.
KS_GUI_EVENT* KC_GUI_CHECKBOX5::OnMouseDown()
{
    Event().code = kGuiEventNone;
    if (!m_built || !LeftButtonWentDown())
        return nullptr;
    // An unchecked box moves to kPressed, while a checked one needs m_hot and keeps its state, so
    // the tick stays until the release.
    if (m_state == kHovered && HasFocus())
        m_state = kPressed;
    else if (!(m_state == kChecked && m_hot))
        return nullptr;
    m_pressed = true;
    CallWith(press);
    return Raise(kGuiEventPressed);
}

KS_GUI_EVENT* KC_GUI_CHECKBOX5::OnMouseUp()
{
    Event().code = kGuiEventNone;
    if (!m_built || !m_pressed || !LeftButtonWentUp())
        return nullptr;
    if (m_state == kChecked) {
        m_pressed = false;
        // The cleared box becomes hovered rather than unchecked; the next move outside takes it to
        // kUnchecked.
        m_state = kHovered;
    } else if (m_state == kPressed) {
        m_pressed = false;
        m_state = kChecked;
    } else {
        // Reached when the state changed between press and release, for instance through
        // SetChecked(false); nothing is toggled then.
        return nullptr;
    }
    ShowFrame(m_state);
    (void)KS_CALLBACK::Invoke(click, reinterpret_cast<intptr_t>(this));
    return Raise(kGuiEventClicked);
}

void KC_GUI_CHECKBOX5::Draw()
{
    if (!m_quad || !IsVisible())
        return;
    if (m_state == kChecked) {
        // The two flags choose the box frame under the mark: with the pointer on it and the button
        // held it is the pressed frame, with the pointer alone the hovered one, otherwise the
        // unchecked one.
        const int box = m_hot ? (m_pressed ? kPressed : kHovered) : kUnchecked;
        ShowFrame(box);
        m_quad->SubmitPlaced(m_quad->transform);
        ShowFrame(kCheckMarkFrame);
        m_quad->Submit();
        return;
    }
    ShowFrame(m_state);
    m_quad->SubmitPlaced(m_quad->transform);
}

void KC_GUI_CHECKBOX5::ApplySize(float width, float height)
{
    // Needs the quad, so SetSize holds its request back until the build. Quad and hit area change
    // together to keep the clickable area equal to the drawn one.
    SetQuadSize(*m_quad, width, height);
    m_quad->SetHotSpot(4, 0.0f, 0.0f);
    m_hitArea.size1 = width;
    m_hitArea.size2 = height;
}

void KC_GUI_CHECKBOX5::SetSize(int32_t width, int32_t height)
{
    if (!m_built) {
        // A second call before the build replaces the first.
        m_pendingSize = std::make_pair(width, height);
        return;
    }
    ApplySize(static_cast<float>(width), static_cast<float>(height));
}

void KC_GUI_CHECKBOX5::Build(KS_TEXTURE* texture)
{
    m_quad = std::make_unique<KS_QUAD>();
    float width = 0.0f, height = 0.0f;
    if (texture) {
        (void)m_quad->InitFromTexture(texture, &Transform());
        width = static_cast<float>(texture->width) / kFrames;
        height = static_cast<float>(texture->height);
    } else {
        m_quad->SetTransform(&Transform());
    }
    m_hitArea = KS_HIT_AREA::Rectangle(width, height, &Transform());
    m_built = true;
    ApplySize(width, height);
    // A requested size wins over the texture's: a 160 by 32 texture gives 32 by 32, but a pending
    // 48 by 48 replaces that. Without a texture both sizes start at 0, and the request alone gives
    // the box an area.
    if (m_pendingSize) {
        ApplySize(static_cast<float>(m_pendingSize->first),
                  static_cast<float>(m_pendingSize->second));
        m_pendingSize.reset();
    }
    ShowFrame(m_state);
}

void KC_GUI_CHECKBOX5::AcquireResources()
{
    // The default texture counts as not yet acquired and is tried again; a texture of its own is
    // kept, so repeated calls take no second reference.
    if (!m_texture || m_texture == GuiDefaultTexture())
        m_texture = AcquireGuiTexture(m_textureName);
    if (!m_built)
        Build(m_texture);
    else
        SetQuadTexture(*m_quad, m_texture);
    SetAlpha(Alpha());
}

void KC_GUI_CHECKBOX5::ReleaseResources()
{
    if (!m_texture)
        return;
    ReleaseGuiTexture(m_texture);
    if (m_quad)
        SetQuadTexture(*m_quad, m_texture);
}

void KC_GUI_CHECKBOX5::SetAlpha(float alpha)
{
    if (m_quad)
        SetQuadAlpha(*m_quad, alpha);
}

} // namespace KAV
