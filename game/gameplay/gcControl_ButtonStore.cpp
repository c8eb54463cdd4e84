/*
 * Runs a button that is drawn and takes mouse input only while the stored count is zero. Load
 * builds the button and reads its resting place, Show derives a second place one button height
 * further down, and the two slides queue move bots towards one place or the other. Update must
 * keep running for those bots to move anything. They work on the button's own transform, so they
 * may not outlive it.
 */
#include "game/gameplay/gcControl_ButtonStore.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiReader.h"
#include "engine/scene/KC_BOT_MOVE.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

gcControl_ButtonStore::gcControl_ButtonStore(const gcGameplayServices* services)
    : gcControl_Base("store", services)
{}

gcControl_ButtonStore::~gcControl_ButtonStore()
{
    m_bots.DeleteAll();
}

bool gcControl_ButtonStore::Load()
{
    pugi::xml_document* document = LoadDescription("store_button");
    const pugi::xml_node element = document->document_element();
    LoadBackground(element);
    if (const pugi::xml_attribute speed = element.attribute("speed"))
        m_speed = AsciiToFloat(speed.value());
    if (const pugi::xml_attribute delay = element.attribute("delay"))
        m_delay = AsciiToFloat(delay.value());
    // Queued moves hold a pointer to the old button's transform, so they are deleted before the
    // button is.
    m_bots.DeleteAll();
    if (m_button) {
        m_button->ReleaseResourcesTree();
        m_button.reset();
    }
    if (const pugi::xml_node node = element.child("BUTTON5")) {
        std::unique_ptr<KC_GUI_OBJECT> widget = CreateGuiObjectFromXml(node);
        // Ownership passes to m_button only once the cast has succeeded. A widget of another type
        // stays with `widget`, which deletes it, and m_button remains null.
        if (auto* button = dynamic_cast<KC_GUI_BUTTON5*>(widget.get())) {
            widget.release();
            m_button.reset(button);
            m_button->Transform().parent = &Transform();
            m_shownX = m_hiddenX = m_button->Transform().position.x;
            m_shownY = m_hiddenY = m_button->Transform().position.y;
        }
    }
    ReleaseDescription(document);
    return true;
}

void gcControl_ButtonStore::Draw()
{
    if (!IsVisible() || m_count != 0)
        return;
    gcControl_Base::Draw();
    if (m_button)
        m_button->DrawTree();
}

int32_t gcControl_ButtonStore::Update()
{
    m_bots.Update();
    // A non-zero result would end the manager's update walk before the later controls.
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseMove()
{
    if (TakesPart())
        (void)m_button->DispatchMouseMove();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseUp(int32_t)
{
    if (TakesPart())
        (void)m_button->DispatchMouseUp();
    return 0;
}

int32_t gcControl_ButtonStore::OnMouseDown(int32_t)
{
    if (!TakesPart() || !m_button->DispatchMouseDown())
        return 0;
    gcGameplayHost* host = Host();
    // The press counts as taken only if the window opened; otherwise 0 lets the manager offer it
    // to the next control.
    return host && host->OpenWindow(kShopWindow) ? kInputTaken : 0;
}

void gcControl_ButtonStore::Show()
{
    if (m_shown)
        return;
    gcControl_Base::Show();
    // Starting again from m_shownY keeps repeated Hide and Show from adding up: with a shown Y of
    // 700 and a height of 80, the hidden Y is 780 each time, not 860 the second time.
    m_hiddenY = m_shownY;
    if (m_button) {
        m_button->AcquireResourcesTree();
        const KS_QUAD* quad = m_button->Quad();
        m_hiddenY += quad ? quad->Height() : m_button->GetHeight();
    }
    if (m_count == 0)
        SlideIn();
    else
        SlideOut();
}

void gcControl_ButtonStore::Hide()
{
    gcControl_Base::Hide();
    if (m_button)
        m_button->ReleaseResourcesTree();
}

void gcControl_ButtonStore::MoveTo(float x, float y)
{
    if (m_button)
        m_bots.Add(new KC_BOT_MOVE(m_speed, 0.0f, &m_button->Transform(), x, y, 0.0f, 0.0f));
}

void gcControl_ButtonStore::SlideIn()
{
    MoveTo(m_shownX, m_shownY);
}

void gcControl_ButtonStore::SlideOut()
{
    MoveTo(m_hiddenX, m_hiddenY);
}

} // namespace KAV
