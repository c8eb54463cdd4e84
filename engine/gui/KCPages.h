#pragma once
// A paged grid: items in columns and rows, page after page, turned by a swipe (through the
// embedded slide effect), by the page indicator's buttons or by the owner. The owning window
// keeps it in its object list, from which it gets update, draw, touch and resource messages.
//
// The items' GUI trees stay the items' own: the page GUI only lists their widgets for
// drawing, so each tree is freed once, with its item.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/gui/KCPagesItem.h"
#include "engine/gui/KCSlideEffect.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/scene/KC_BASE.h"

namespace KAV {

class KCGUI_PageNumber;
class KCStringTable;
class KIPagesDelegate;

class KCPages : public KC_BASE, public KCSlideEffectDelegate {
public:
    KCPages();
    ~KCPages() override;

    // 1 update, 2 draw, 47/48 touch down/up (data = the button code), 49 touch move,
    // 50/51 resources; the answers of 1, 47 and 48 are returned, all others are 0.
    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override;

    virtual void Draw();
    virtual int32_t Update();
    // Only the left and right mouse buttons (codes 1 and 2) reach the pages and items.
    virtual int32_t OnTouchUp(int32_t code);
    virtual int32_t OnTouchDown(int32_t code);
    virtual int32_t OnTouchMove();
    virtual void LoadFromNode(const pugi::xml_node& element, const KCStringTable* strings);
    // The fatal load error when the resource is missing or does not parse.
    virtual void LoadFromFile(const std::string& resourceName);
    virtual void RefreshItems();
    virtual void AcquireResources();
    virtual void ReleaseResources();
    virtual bool NextPage();
    virtual bool PrevPage();
    // Moves the grid's origin; the page positions are rebuilt from it.
    virtual void SetPosition(float x, float y);
    // Null in the base: LoadConfig then makes a plain KCPagesItem.
    [[nodiscard]] virtual std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node& node,
                                                                  int32_t index);
    virtual void OnItemClicked(KCPagesItem* item) {}

    // KCSlideEffectDelegate
    void OnSlideStarted() override;
    void OnPageChanged(int32_t page) override;

    void LoadConfig(const pugi::xml_node& element, const KCStringTable* strings);
    void LayoutItems();
    // At least one page, even without items or with zero columns or rows.
    void RecountPages();
    void RebuildPageGui();
    // Takes the item out without deleting it: the caller owns it again. The page count
    // stays as it was.
    [[nodiscard]] std::unique_ptr<KCPagesItem> RemoveItem(KCPagesItem* item);
    void AddItem(std::unique_ptr<KCPagesItem> item);
    void SetPageNumber(KCGUI_PageNumber* indicator);
    static void OnPageNumberClicked(intptr_t grid);

    void SetDelegate(KIPagesDelegate* delegate) { m_delegate = delegate; }
    void SetColumns(int32_t columns);
    void SetRows(int32_t rows);
    void SetTurnType(int32_t type);

    [[nodiscard]] int32_t GetTurnType() const { return m_turnType; }
    [[nodiscard]] float GetPageOffsetX() const { return m_pageOffsetX; }
    [[nodiscard]] float GetPageOffsetY() const { return m_pageOffsetY; }
    [[nodiscard]] KS_TRANSFORM3& GetTransform() { return m_transform; }
    [[nodiscard]] int32_t GetCurrentPage() const { return m_currentPage; }
    [[nodiscard]] int32_t GetColumns() const { return m_columns; }
    [[nodiscard]] int32_t GetRows() const { return m_rows; }
    [[nodiscard]] int32_t GetGapX() const { return m_gapX; }
    [[nodiscard]] int32_t GetGapY() const { return m_gapY; }
    [[nodiscard]] int32_t GetContentWidth() const { return m_contentWidth; }
    [[nodiscard]] int32_t GetContentHeight() const { return m_contentHeight; }
    [[nodiscard]] int32_t GetItemsPerPage() const { return m_itemsPerPage; }
    [[nodiscard]] int32_t GetPageCount() const { return m_pageCount; }
    [[nodiscard]] size_t GetItemCount() const { return m_items.size(); }
    [[nodiscard]] KCPagesItem* GetItem(size_t index) const { return m_items.at(index).get(); }
    [[nodiscard]] KCSlideEffect& GetSlideEffect() { return m_slide; }
    [[nodiscard]] KC_GUI_ROOT& GetPageGui() { return m_pageGui; }
    [[nodiscard]] KCGUI_PageNumber* GetPageNumber() const { return m_pageNumber; }

    bool paged = false;         // the page GUI holds only the current page's items
    bool turningAllowed = true; // the indicator's buttons turn pages
    bool ownerFlag = false;     // the owner's own mark; the grid ignores it

private:
    // [first, end) of the current page's items.
    void CurrentPageRange(size_t& first, size_t& end) const;
    void RefreshPageNumber();
    void RecomputeGrid();

    int32_t m_turnType = KCSlideEffect::kTurnHorizontal;
    float m_pageOffsetX = 0.0f;
    float m_pageOffsetY = 0.0f;
    KS_TRANSFORM3 m_transform;
    int32_t m_currentPage = 0;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    int32_t m_gapX = 0;
    int32_t m_gapY = 0;
    int32_t m_contentWidth = 0;
    int32_t m_contentHeight = 0;
    int32_t m_itemsPerPage = 0;
    int32_t m_pageCount = 1;
    std::deque<std::unique_ptr<KCPagesItem>> m_items;
    KCSlideEffect m_slide;
    KC_GUI_ROOT m_pageGui;
    KCGUI_PageNumber* m_pageNumber = nullptr;
    KIPagesDelegate* m_delegate = nullptr;
};

} // namespace KAV
