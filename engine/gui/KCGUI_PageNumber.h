#pragma once
// The page indicator of a paged grid: a row of dots, one per page with the current one
// highlighted, and a previous and a next button that turn the page and tell the owner
// through its page-change function. The buttons are the indicator's own, not tree children.

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/scene/G_SPRITE.h"

namespace KAV {

// The dot row. The dot texture's left half marks the current page, its right half the others.
struct KS_PAGE_DOTS {
    std::unique_ptr<G_SPRITE> sprite;
    KS_TRANSFORM3 transform;
    uint32_t pageCount = 0;
    uint32_t currentPage = 0;

    // Nothing below two pages; the dots start half the row left of the transform's world x.
    void Draw();
};

class KCGUI_PageNumber : public KC_GUI_OBJECT {
public:
    using PageChange = void (*)(intptr_t userData);

    // Reads "ID", "FILE", "DRAW_PAGINATION" and the two elements of "BUTTONS".
    explicit KCGUI_PageNumber(const pugi::xml_node& element);
    ~KCGUI_PageNumber() override;

    KS_GUI_EVENT* Update() override;
    void Draw() override;
    // A click on previous or next moves the current page within the range, refreshes the
    // buttons and calls the page-change function.
    KS_GUI_EVENT* OnMouseUp() override;
    KS_GUI_EVENT* OnMouseDown() override;
    KS_GUI_EVENT* OnMouseMove() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // Disables previous on the first page and next on the last.
    void UpdateButtons();

    [[nodiscard]] KS_PAGE_DOTS& Dots() { return m_dots; }
    [[nodiscard]] KC_GUI_BUTTON5& Previous() { return *m_previous; }
    [[nodiscard]] KC_GUI_BUTTON5& Next() { return *m_next; }

    bool drawDots = true;
    intptr_t userData = 0;
    PageChange pageChange = nullptr;

private:
    KS_PAGE_DOTS m_dots;
    std::unique_ptr<KC_GUI_BUTTON5> m_previous;
    std::unique_ptr<KC_GUI_BUTTON5> m_next;
};

} // namespace KAV
