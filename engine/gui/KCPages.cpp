/*
 * Lays items out page after page and turns the pages by moving one transform, m_transform, which
 * is the parent of the items' transforms and the target of m_slide. Loading sets the grid and
 * slide first and then adds items, whose positions are computed in LayoutItems. Page requests from
 * the owner or the indicator go to m_slide, and m_currentPage changes only when OnPageChanged
 * reports back. Touches reach the slide first and then the current page's items, while drawing
 * goes through m_pageGui, which has to be rebuilt whenever the listed items change.
 */
#include "engine/gui/KCPages.h"

#include <algorithm>

#include "engine/app/KCEngine.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KIPagesDelegate.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

namespace {

constexpr int32_t kLeftButton = 1;
constexpr int32_t kRightButton = 2;

bool IsPointerButton(int32_t code)
{
    return code == kLeftButton || code == kRightButton;
}

// The button code travels in the pointer value itself, so data is not an address here and must not
// be dereferenced.
int32_t CodeOf(void* data)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
}

void* CodeAsData(int32_t code)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(code));
}

} // namespace

// The slide and every added item keep the address of m_transform, so the grid must stay at one
// place in memory for as long as they use it.
KCPages::KCPages()
{
    name = "pages";
    m_slide.SetDelegate(this);
    m_slide.SetTarget(&m_transform);
    m_slide.SetOrigin(m_transform);
}

KCPages::~KCPages() = default;

int32_t KCPages::OnMessage(int32_t message, float, float, float, void* data)
{
    switch (message) {
    case kMsgUpdate:
        return Update();
    case kMsgDraw:
        Draw();
        return 0;
    case kMsgTouchDown:
        return OnTouchDown(CodeOf(data));
    case kMsgTouchUp:
        return OnTouchUp(CodeOf(data));
    case kMsgTouchMove:
        (void)OnTouchMove();
        return 0;
    case kMsgAcquireResources:
        AcquireResources();
        return 0;
    case kMsgReleaseResources:
        ReleaseResources();
        return 0;
    default:
        return 0;
    }
}

void KCPages::Draw()
{
    m_pageGui.Draw();
}

int32_t KCPages::Update()
{
    for (const std::unique_ptr<KCPagesItem>& item : m_items)
        (void)item->Send(kMsgUpdate);
    (void)m_slide.Send(kMsgUpdate);
    return 1;
}

// --- loading -----------------------------------------------------------------------------

void KCPages::LoadFromNode(const pugi::xml_node& element, const KCStringTable* strings)
{
    LoadConfig(element, strings);
}

void KCPages::LoadFromFile(const std::string& resourceName)
{
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(resourceName) : nullptr;
    // The lines below use both document and g_resources, so they rely on FatalLoadError not
    // returning.
    if (!document)
        FatalLoadError(resourceName);
    // The nodes read here belong to the document, which may be released only after loading is
    // done. This path passes no string table.
    LoadConfig(document->document_element(), nullptr);
    (void)g_resources->ReleaseXml(document);
}

// The order matters: the grid size, gaps, turn type and page offset are in place before the first
// item is added. Absent attributes leave the present values alone, except for the page offset and
// the slide area, which start from defaults on each call.
void KCPages::LoadConfig(const pugi::xml_node& element, const KCStringTable* strings)
{
    if (const pugi::xml_attribute cols = element.attribute("cols"))
        SetColumns(AsciiToInt(cols.value()));
    if (const pugi::xml_attribute rows = element.attribute("rows"))
        SetRows(AsciiToInt(rows.value()));
    if (const pugi::xml_attribute gap = element.attribute("interval_x"))
        m_gapX = AsciiToInt(gap.value());
    if (const pugi::xml_attribute gap = element.attribute("interval_y"))
        m_gapY = AsciiToInt(gap.value());
    if (const pugi::xml_attribute turn = element.attribute("turn_type"))
        SetTurnType(KCSlideEffect::ParseTurnType(turn.value()));
    // Without "turn_offset" one page is a whole screen away from the next, or 1024 by 768 when
    // there is no engine.
    KS_VECTOR2 offset{g_engine ? static_cast<float>(g_engine->width) : 1024.0f,
                      g_engine ? static_cast<float>(g_engine->height) : 768.0f};
    if (const pugi::xml_attribute turnOffset = element.attribute("turn_offset"))
        offset.Parse(turnOffset.value());
    m_pageOffsetX = offset.x;
    m_pageOffsetY = offset.y;
    if (const pugi::xml_attribute pos = element.attribute("pos")) {
        KS_VECTOR2 position{m_transform.position.x, m_transform.position.y};
        position.Parse(pos.value());
        SetPosition(position.x, position.y);
    }
    m_slide.SetPageOffset(m_pageOffsetX, m_pageOffsetY);
    KS_SLIDE_RECT area;
    if (const pugi::xml_attribute rect = element.attribute("slide_rect"))
        ParseRect(rect.value(), area);
    m_slide.SetSlideArea(area);
    m_slide.ComputeSwipeZones();

    int32_t index = 0;
    for (const pugi::xml_node node : element.children()) {
        if (node.type() != pugi::node_element)
            continue;
        std::unique_ptr<KCPagesItem> item;
        if (m_delegate) {
            // A delegate replaces CreateItem and the plain item altogether. Its null means that
            // the element is skipped, and since index is not advanced then, the added items are
            // numbered without holes.
            item = m_delegate->CreateItem(node, index);
            if (!item)
                continue;
        } else {
            item = CreateItem(node, index);
            if (!item)
                item = std::make_unique<KCPagesItem>(node, index, strings);
        }
        AddItem(std::move(item));
        ++index;
    }
}

std::unique_ptr<KCPagesItem> KCPages::CreateItem(const pugi::xml_node&, int32_t)
{
    return nullptr;
}

// Takes ownership and ignores null. The item is parented to the grid's transform, but it gets no
// position here: that waits for the next LayoutItems, for instance from AcquireResources.
void KCPages::AddItem(std::unique_ptr<KCPagesItem> item)
{
    if (!item)
        return;
    (void)item->Send(kMsgSetOwner, &m_transform);
    m_items.push_back(std::move(item));
    RecountPages();
    RebuildPageGui();
}

std::unique_ptr<KCPagesItem> KCPages::RemoveItem(KCPagesItem* item)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [item](const auto& held) { return held.get() == item; });
    if (found == m_items.end())
        return nullptr;
    // Moved out before the erase, which would otherwise delete the item. The rebuild after it
    // drops the item's widgets from the draw lists, so the caller may then delete the item without
    // leaving dangling entries.
    std::unique_ptr<KCPagesItem> taken = std::move(*found);
    m_items.erase(found);
    RebuildPageGui();
    return taken;
}

// --- layout ------------------------------------------------------------------------------

void KCPages::SetColumns(int32_t columns)
{
    m_columns = columns;
    RecomputeGrid();
}

void KCPages::SetRows(int32_t rows)
{
    m_rows = rows;
    RecomputeGrid();
}

void KCPages::RecomputeGrid()
{
    m_itemsPerPage = m_columns * m_rows;
    RecountPages();
    LayoutItems();
}

// Items are not moved here: a new turn type changes their positions only at the next LayoutItems.
void KCPages::SetTurnType(int32_t type)
{
    m_turnType = type;
    m_slide.SetTurnType(type);
    m_slide.BuildPageTransforms();
}

// The origin is handed to the slide again so that later page turns start from the new position and
// not from the old one.
void KCPages::SetPosition(float x, float y)
{
    m_transform.position = KS_VECTOR3{x, y, 0.0f};
    m_slide.SetTarget(&m_transform);
    m_slide.SetOrigin(m_transform);
}

void KCPages::RecountPages()
{
    int32_t count = 0;
    // Rounds up, so a partly filled page counts: 7 items at 3 per page give (7 + 3 - 1) / 3 = 3
    // pages.
    if (m_itemsPerPage > 0)
        count = (static_cast<int32_t>(m_items.size()) + m_itemsPerPage - 1) / m_itemsPerPage;
    // An empty or degenerate grid still shows one (empty) page: page 0 always exists.
    m_pageCount = std::max(count, 1);
    m_slide.SetPageCount(m_pageCount);
    RefreshPageNumber();
}

void KCPages::LayoutItems()
{
    if (m_items.empty())
        return;
    // The first item's size stands for all of them, so items of mixed sizes would overlap or leave
    // uneven gaps.
    const int32_t width = m_items.front()->Send(kMsgQueryWidth);
    const int32_t height = m_items.front()->Send(kMsgQueryHeight);
    m_contentWidth = m_columns * width + (m_columns - 1) * m_gapX;
    m_contentHeight = m_rows * height + (m_rows - 1) * m_gapY;
    // Positions are item centres, with the page centred on the grid's origin. Two columns of width
    // 100 with a gap of 10 make a content width of 210, so originX is 50 - 105 = -55 and the
    // columns stand at -55 and 55.
    float originX = static_cast<float>(width) / 2.0f - static_cast<float>(m_contentWidth) / 2.0f;
    float originY = static_cast<float>(height) / 2.0f - static_cast<float>(m_contentHeight) / 2.0f;
    int32_t column = 0;
    int32_t row = 0;
    for (const std::unique_ptr<KCPagesItem>& item : m_items) {
        const float x = static_cast<float>(column * (m_gapX + width)) + originX;
        const float y = static_cast<float>(row * (m_gapY + height)) + originY;
        (void)item->OnMessage(kMsgSetPosition, x, y, 0.0f, nullptr);
        if (++column < m_columns)
            continue;
        column = 0;
        if (++row < m_rows)
            continue;
        // The page is full: the next item starts again at the first cell, with the origin one page
        // offset further on. With the numbers above and an offset of 1024, the second page's
        // columns stand at 969 and 1079.
        row = 0;
        if (m_turnType == KCSlideEffect::kTurnVertical)
            originY += m_pageOffsetY;
        else
            originX += m_pageOffsetX;
    }
}

void KCPages::RebuildPageGui()
{
    // Only the layers are filled: the items' root nodes never become children of the page
    // GUI's node, which would then free trees that belong to the items.
    m_pageGui.RebuildLayers();
    size_t first = 0;
    size_t end = m_items.size();
    // With paged off the items of all pages are listed, and only their positions keep the pages
    // apart.
    if (paged)
        CurrentPageRange(first, end);
    for (size_t i = first; i < end; ++i)
        if (KC_GUI_ROOT* root = m_items[i]->GetGuiRoot())
            m_pageGui.BuildDepthLists(-1, &root->Node());
    m_pageGui.GroupByTexture();
}

void KCPages::CurrentPageRange(size_t& first, size_t& end) const
{
    if (m_itemsPerPage <= 0) {
        first = end = 0;
        return;
    }
    const size_t perPage = static_cast<size_t>(m_itemsPerPage);
    // Both ends are clamped to the item count. With 7 items at 3 per page, page 2 gives 6 to 7,
    // and a page past the end gives an empty range. A negative page counts as page 0.
    first = std::min(static_cast<size_t>(std::max(m_currentPage, 0)) * perPage, m_items.size());
    end = std::min(first + perPage, m_items.size());
}

// --- resources ---------------------------------------------------------------------------

void KCPages::RefreshItems()
{
    for (const std::unique_ptr<KCPagesItem>& item : m_items)
        (void)item->Send(kMsgRefresh);
}

void KCPages::AcquireResources()
{
    for (const std::unique_ptr<KCPagesItem>& item : m_items)
        (void)item->Send(kMsgAcquireResources);
    // Gives positions to items that were added since the last layout.
    LayoutItems();
}

void KCPages::ReleaseResources()
{
    for (const std::unique_ptr<KCPagesItem>& item : m_items)
        (void)item->Send(kMsgReleaseResources);
}

// --- touch -------------------------------------------------------------------------------

int32_t KCPages::OnTouchDown(int32_t code)
{
    if (!IsPointerButton(code))
        return 0;
    (void)m_slide.Send(kMsgTouchDown);
    // Touches go to the current page only, even when paged is off and the other pages' items are
    // listed for drawing too.
    size_t first = 0;
    size_t end = 0;
    CurrentPageRange(first, end);
    for (size_t i = first; i < end; ++i)
        if (m_items[i]->Send(kMsgTouchDown, CodeAsData(code)) == kBotStopPass)
            return kBotStopPass;
    return 0;
}

int32_t KCPages::OnTouchMove()
{
    (void)m_slide.Send(kMsgTouchMove);
    size_t first = 0;
    size_t end = 0;
    CurrentPageRange(first, end);
    for (size_t i = first; i < end; ++i)
        if (m_items[i]->Send(kMsgTouchMove) == kBotStopPass)
            return kBotStopPass;
    return 0;
}

int32_t KCPages::OnTouchUp(int32_t code)
{
    if (!IsPointerButton(code))
        return 0;
    // When the slide claims the release, the items do not see it, so the end of a swipe is not
    // taken for a click on the item under the pointer.
    if (m_slide.Send(kMsgTouchUp) == kBotStopPass)
        return 0;
    size_t first = 0;
    size_t end = 0;
    CurrentPageRange(first, end);
    for (size_t i = first; i < end; ++i) {
        KCPagesItem* item = m_items[i].get();
        if (item->Send(kMsgTouchUp, CodeAsData(code)) != kBotStopPass)
            continue;
        // The first item that answers wins, and later ones are not asked. The delegate hears of
        // the click before the grid's own virtual does.
        if (m_delegate)
            m_delegate->OnItemClicked(item);
        OnItemClicked(item);
        return 1;
    }
    return 0;
}

bool KCPages::NextPage()
{
    return m_slide.GoToPage(m_currentPage + 1);
}

bool KCPages::PrevPage()
{
    return m_slide.GoToPage(m_currentPage - 1);
}

// --- slide and indicator -----------------------------------------------------------------

void KCPages::OnSlideStarted()
{
    if (m_delegate)
        m_delegate->OnSlideStarted();
}

void KCPages::OnPageChanged(int32_t page)
{
    // Set first, because both the page GUI and the indicator are rebuilt from it.
    m_currentPage = page;
    if (paged)
        RebuildPageGui();
    if (m_delegate)
        m_delegate->OnPageChanged(page);
    RefreshPageNumber();
}

// The indicator is not owned, and each side holds a plain pointer to the other. Null detaches only
// the grid's side; a click on the old indicator then ends at the null check in
// OnPageNumberClicked.
void KCPages::SetPageNumber(KCGUI_PageNumber* indicator)
{
    m_pageNumber = indicator;
    if (!indicator)
        return;
    indicator->userData = reinterpret_cast<intptr_t>(this);
    indicator->pageChange = &KCPages::OnPageNumberClicked;
    RefreshPageNumber();
}

void KCPages::RefreshPageNumber()
{
    if (!m_pageNumber)
        return;
    // Count and page must be written before UpdateButtons, which decides from them which button to
    // disable.
    m_pageNumber->Dots().pageCount = static_cast<uint32_t>(m_pageCount);
    m_pageNumber->Dots().currentPage = static_cast<uint32_t>(std::max(m_currentPage, 0));
    m_pageNumber->UpdateButtons();
    m_pageNumber->SetVisible(m_pageCount > 1);
}

void KCPages::OnPageNumberClicked(intptr_t grid)
{
    auto* self = reinterpret_cast<KCPages*>(grid);
    if (!self || !self->m_pageNumber)
        return;
    // Read before the refresh, which overwrites it. On page 1 a click on next leaves 2 in the
    // dots: wanted becomes 2, the dots go back to 1, and OnPageChanged(2) later moves them on.
    // With turningAllowed off they simply stay at 1.
    const auto wanted = static_cast<int32_t>(self->m_pageNumber->Dots().currentPage);
    // The indicator shows the grid's page, never one the grid has not reached: it moves
    // when the grid reports the change.
    self->RefreshPageNumber();
    if (self->turningAllowed)
        (void)self->m_slide.GoToPage(wanted);
}

} // namespace KAV
