/*
 * Shows which page of a paged owner is current and lets the user turn it. The two buttons are not
 * tree children, so input, drawing, resource and alpha calls are passed on to them by hand here. A
 * click writes the new page into m_dots, refreshes the buttons and then calls pageChange. The
 * owner reads the wanted page from the dots inside that call and may overwrite it there.
 */
#include "engine/gui/KCGUI_PageNumber.h"

#include "engine/gui/GuiXmlValues.h"

namespace KAV {

namespace {

std::unique_ptr<KC_GUI_BUTTON5> ReadPageButton(const pugi::xml_node& element, KS_TRANSFORM3& parent)
{
    auto button = std::make_unique<KC_GUI_BUTTON5>(AttributeInt(element, "ID", 0),
                                                   AttributeText(element, "TEXTURE"));
    if (const pugi::xml_node transform = element.child("TRANSFORM"))
        button->Transform().ParseString(transform.text().as_string());
    button->Transform().parent = &parent;
    return button;
}

// Only elements count, so comments and text between the buttons do not shift n. With too few
// elements the result is a null node, from which ReadPageButton still builds a button with ID 0;
// m_previous and m_next are therefore never null.
pugi::xml_node NthElement(const pugi::xml_node& parent, int n)
{
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (n-- == 0)
            return child;
    }
    return {};
}

} // namespace

void KS_PAGE_DOTS::Draw()
{
    if (pageCount < 2 || !sprite)
        return;
    const KS_TRANSFORM3 world = transform.GetWorld();
    const float dotWidth = sprite->Width();
    // The halving is an integer division: five pages with dots 10 wide at world x 100 start at 100
    // - 2 * 10 = 80, and the last dot is drawn at 120.
    const float x0 = world.position.x - static_cast<float>(pageCount / 2) * dotWidth;
    for (uint32_t i = 0; i < pageCount; ++i) {
        if (i == currentPage)
            sprite->SetTexel(0.0f, 0.0f, 0.5f, 1.0f);
        else
            sprite->SetTexel(0.5f, 0.0f, 1.0f, 1.0f);
        sprite->DrawAt(x0 + static_cast<float>(i) * dotWidth, world.position.y, 0.0f, 1.0f, 1.0f);
    }
}

KCGUI_PageNumber::KCGUI_PageNumber(const pugi::xml_node& element)
    : KC_GUI_OBJECT(AttributeInt(element, "ID", 0))
{
    drawDots = AttributeBool(element, "DRAW_PAGINATION", true);
    m_dots.sprite = std::make_unique<G_SPRITE>(AttributeText(element, "FILE"));
    m_dots.transform.parent = &Transform();
    const pugi::xml_node buttons = element.child("BUTTONS");
    m_previous = ReadPageButton(NthElement(buttons, 0), Transform());
    m_next = ReadPageButton(NthElement(buttons, 1), Transform());
}

KCGUI_PageNumber::~KCGUI_PageNumber()
{
    if (m_dots.sprite)
        m_dots.sprite->UnbindTexture();
}

KS_GUI_EVENT* KCGUI_PageNumber::Update()
{
    // Next is asked only when previous has no event, and the caller gets the indicator's own event
    // instead of the button's.
    KS_GUI_EVENT* answer = m_previous->DispatchUpdate();
    if (!answer)
        answer = m_next->DispatchUpdate();
    return answer ? &Event() : nullptr;
}

KS_GUI_EVENT* KCGUI_PageNumber::OnMouseDown()
{
    KS_GUI_EVENT* answer = m_previous->DispatchMouseDown();
    if (!answer)
        answer = m_next->DispatchMouseDown();
    return answer ? &Event() : nullptr;
}

KS_GUI_EVENT* KCGUI_PageNumber::OnMouseMove()
{
    KS_GUI_EVENT* answer = m_previous->DispatchMouseMove();
    if (!answer)
        answer = m_next->DispatchMouseMove();
    return answer ? &Event() : nullptr;
}

KS_GUI_EVENT* KCGUI_PageNumber::OnMouseUp()
{
    // Signed and wider than the page fields, so that previous on page 0 gives -1 and fails the
    // range check instead of wrapping to a huge page.
    int64_t page = 0;
    KS_GUI_EVENT* answer = m_previous->DispatchMouseUp();
    if (answer && answer->code == kGuiEventClicked) {
        page = static_cast<int64_t>(m_dots.currentPage) - 1;
    } else {
        answer = m_next->DispatchMouseUp();
        if (!answer || answer->code != kGuiEventClicked)
            return nullptr;
        page = static_cast<int64_t>(m_dots.currentPage) + 1;
    }
    if (page >= 0 && page < static_cast<int64_t>(m_dots.pageCount))
        m_dots.currentPage = static_cast<uint32_t>(page);
    UpdateButtons();
    // Comes last because the callback may set the dots and buttons again, as KCPages does.
    if (pageChange)
        pageChange(userData);
    return &Event();
}

void KCGUI_PageNumber::UpdateButtons()
{
    const bool onLast = m_dots.currentPage + 1 == m_dots.pageCount;
    m_next->SetState(onLast ? KC_GUI_BUTTON5::kDisabled : KC_GUI_BUTTON5::kNormal);
    (void)m_next->DispatchMouseMove();
    const bool onFirst = m_dots.currentPage == 0;
    m_previous->SetState(onFirst ? KC_GUI_BUTTON5::kDisabled : KC_GUI_BUTTON5::kNormal);
    (void)m_previous->DispatchMouseMove();
}

void KCGUI_PageNumber::Draw()
{
    if (!IsVisible())
        return;
    if (drawDots)
        m_dots.Draw();
    m_previous->DrawTree();
    m_next->DrawTree();
}

void KCGUI_PageNumber::AcquireResources()
{
    G_SPRITE& dot = *m_dots.sprite;
    dot.BindTexture();
    // The texture holds two dots side by side, so a 32 by 16 texture makes a 16 by 16 dot. Draw
    // spaces the row by this width.
    if (dot.texture)
        dot.SetSize(static_cast<float>(dot.texture->width) / 2.0f,
                    static_cast<float>(dot.texture->height));
    dot.SetHotSpot(3, 0.0f, 0.0f);
    m_previous->AcquireResourcesTree();
    m_next->AcquireResourcesTree();
}

void KCGUI_PageNumber::ReleaseResources()
{
    m_dots.sprite->UnbindTexture();
    m_previous->ReleaseResourcesTree();
    m_next->ReleaseResourcesTree();
}

void KCGUI_PageNumber::SetAlpha(float alpha)
{
    m_previous->SetAlphaTree(alpha);
    m_next->SetAlphaTree(alpha);
}

} // namespace KAV
