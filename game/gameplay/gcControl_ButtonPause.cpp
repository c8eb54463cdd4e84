/*
 * Wraps one button widget built from the description and forwards drawing, updates, pointer events
 * and resource use to it. Without a widget the forwarding calls do nothing. A release that the
 * widget accepts asks the host for the menu window; the press only reports that the input was
 * taken.
 */
#include "game/gameplay/gcControl_ButtonPause.h"

#include "engine/gui/GuiReader.h"

namespace KAV {

gcControl_ButtonPause::gcControl_ButtonPause(const gcGameplayServices* services)
    : gcControl_Base("pause", services)
{}

gcControl_ButtonPause::~gcControl_ButtonPause() = default;

bool gcControl_ButtonPause::Load()
{
    pugi::xml_document* document = LoadDescription("pause_button");
    const pugi::xml_node element = document->document_element();
    LoadBackground(element);
    m_button.reset();
    if (const pugi::xml_node node = element.child("BUTTON5")) {
        std::unique_ptr<KC_GUI_OBJECT> widget = CreateGuiObjectFromXml(node);
        if (auto* button = dynamic_cast<KC_GUI_BUTTON5*>(widget.get())) {
            // Ownership moves only once the cast has succeeded: on another widget type the first
            // pointer still owns the object and deletes it, m_button stays empty and Load returns
            // false.
            widget.release();
            m_button.reset(button);
            m_button->Transform().parent = &Transform();
        }
    }
    ReleaseDescription(document);
    return m_button != nullptr;
}

void gcControl_ButtonPause::Draw()
{
    if (m_button)
        m_button->DrawTree();
}

int32_t gcControl_ButtonPause::Update()
{
    if (m_button)
        (void)m_button->DispatchUpdate();
    return 0;
}

int32_t gcControl_ButtonPause::OnMouseMove()
{
    if (m_button)
        (void)m_button->DispatchMouseMove();
    return 0;
}

int32_t gcControl_ButtonPause::OnMouseDown(int32_t)
{
    return m_button && m_button->DispatchMouseDown() ? kInputTaken : 0;
}

int32_t gcControl_ButtonPause::OnMouseUp(int32_t)
{
    if (!m_button || !m_button->DispatchMouseUp())
        return 0;
    if (gcGameplayHost* host = Host())
        (void)host->OpenWindow(kMenuWindow);
    return kInputTaken;
}

void gcControl_ButtonPause::Show()
{
    // Returning early keeps a repeated show from acquiring the widget's resources a second time.
    if (m_shown)
        return;
    gcControl_Base::Show();
    if (m_button)
        m_button->AcquireResourcesTree();
}

void gcControl_ButtonPause::Hide()
{
    gcControl_Base::Hide();
    if (m_button)
        m_button->ReleaseResourcesTree();
}

} // namespace KAV
