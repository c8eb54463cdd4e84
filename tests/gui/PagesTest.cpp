// The paged grid and its slide effect.

#include "tests/gui/WindowFixture.h"

#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCPages.h"
#include "engine/gui/KIPagesDelegate.h"

namespace KAV::testing {
namespace {

// Loads grids from XML built in memory, drives them with pointer moves, touch handlers and frame
// ticks, and checks which page they end on and where they stand. The handlers take just a button,
// so pointer state and g_frameTimer must be set before each call. A release or NextPage merely
// starts a slide, which needs frames to finish, so page and position are read after Settle.
// Turning forward moves the whole grid 1024 to the left, from x 512 to -512, while the items keep
// their local positions.
class PagesTest : public WindowFixture {
protected:
    // A horizontal grid of `items` 100 by 100 items (each with a button) over a slide area of
    // 0..1000 by 0..700, one page every 1024 pixels.
    void LoadGrid(int items, const std::string& cols = "3", const std::string& rows = "2")
    {
        // Columns and rows are passed as text, so a test can hand the loader numbers no sensible
        // layout would use.
        std::string xml = "<pages cols=\"" + cols + "\" rows=\"" + rows +
                          "\" interval_x=\"10\" interval_y=\"10\" turn_type=\"SLIDE_HORIZONTAL\" "
                          "turn_offset=\"1024 768\" pos=\"512 384\" slide_rect=\"0 0 1000 700\">";
        for (int i = 0; i < items; ++i)
            xml +=
                std::string("<item size=\"100 100\"><GUI>") + kButton + "</GUI><property/></item>";
        xml += "</pages>";
        // A failed ASSERT leaves this helper but not the test that called it; the test then goes
        // on with an empty grid.
        ASSERT_TRUE(document.load_string(xml.c_str()));
        grid.LoadFromNode(document.document_element(), nullptr);
        grid.AcquireResources();
    }
    void SetClock(uint32_t ms) { g_frameTimer->now = ms; }
    // A drag of the pages by dx pixels, released after `ms` milliseconds, at end x.
    int32_t Drag(int startX, int dx, uint32_t ms)
    {
        // The press is stamped 1000 and the release 1000 + ms, so the gesture's length is exactly
        // ms, whatever the clock showed after an earlier drag.
        SetClock(1000);
        MoveTo(startX, 350);
        PressLeft();
        (void)grid.OnTouchDown(MOUSE_LEFT);
        // One move covers the whole distance. The y of 350 lies inside the slide area of 0..700.
        MoveTo(startX + dx, 350);
        (void)grid.OnTouchMove();
        SetClock(1000 + ms);
        ReleaseLeft();
        // The result tells a click from a drag: 0 when the pages were dragged, 1 when an item was
        // clicked.
        return grid.OnTouchUp(MOUSE_LEFT);
    }
    void Settle()
    {
        // Twenty frames of 0.1 s make two seconds, enough for a turn or a slide back to come to
        // rest.
        for (int frame = 0; frame < 20; ++frame)
            Tick(grid, 0.1f);
    }

    // Declared before the grid, so the document is destroyed after it.
    pugi::xml_document document;
    KCPages grid;
};

// Multiplying the two counts as read would overflow 32 bits, so each side must be cut to
// kMaxGridSide before the page size is worked out.
TEST_F(PagesTest, HugeColumnAndRowCountsAreHeldToTheGridLimit)
{
    LoadGrid(2, "2147483647", "2147483647");
    EXPECT_EQ(grid.GetItemsPerPage(), kMaxGridSide * kMaxGridSide);
    EXPECT_EQ(grid.GetPageCount(), 1);
    // The width follows the cut count too: kMaxGridSide columns of 100 with one gap of 10 fewer
    // than there are columns.
    EXPECT_EQ(grid.GetContentWidth(), kMaxGridSide * 100 + (kMaxGridSide - 1) * 10);
}

// Page count rounds up: 7 items at 6 to a page leave one item over, which gets a page of its own.
TEST_F(PagesTest, SevenItemsAtThreeByTwoMakeTwoPages)
{
    LoadGrid(7);
    EXPECT_EQ(grid.GetItemsPerPage(), 6);
    EXPECT_EQ(grid.GetPageCount(), 2);
    // Item 6 begins the second page, one page offset to the right of item 0.
    EXPECT_FLOAT_EQ(grid.GetItem(6)->GetTransform().position.x -
                        grid.GetItem(0)->GetTransform().position.x,
                    1024.0f);
    EXPECT_FLOAT_EQ(grid.GetItem(6)->GetTransform().position.y,
                    grid.GetItem(0)->GetTransform().position.y);
    // Columns are centred on the grid's origin. A step is 100 + 10 = 110, so three columns stand
    // at -110, 0 and 110.
    EXPECT_FLOAT_EQ(grid.GetItem(0)->GetTransform().position.x, -110.0f);
}

// No items, or no columns to put them in, must still count as one page; a count of zero would
// leave page 0 out of range.
TEST_F(PagesTest, EmptyOrDegenerateGridsKeepOnePageAndIgnoreSwipes)
{
    struct Case {
        int items;
        const char* cols;
    };
    for (const Case c : {Case{0, "3"}, Case{4, "0"}}) {
        KCPages local;
        std::string xml =
            std::string("<pages cols=\"") + c.cols +
            "\" rows=\"2\" turn_type=\"SLIDE_HORIZONTAL\" slide_rect=\"0 0 1000 700\">";
        for (int i = 0; i < c.items; ++i)
            xml += "<item size=\"100 100\"/>";
        xml += "</pages>";
        pugi::xml_document config;
        ASSERT_TRUE(config.load_string(xml.c_str()));
        local.LoadFromNode(config.document_element(), nullptr);
        EXPECT_EQ(local.GetPageCount(), 1);
        SetClock(0);
        // The swipe is 200 pixels to the left inside the slide area, more than the 150 that turns
        // a page in the flick test, so it is the missing second page that holds the grid still.
        MoveTo(600, 300);
        PressLeft();
        (void)local.OnTouchDown(MOUSE_LEFT);
        MoveTo(400, 300);
        (void)local.OnTouchMove();
        ReleaseLeft();
        (void)local.OnTouchUp(MOUSE_LEFT);
        for (int frame = 0; frame < 10; ++frame)
            Tick(local, 0.1f);
        EXPECT_EQ(local.GetCurrentPage(), 0);
        // This description has no pos attribute, so rest is at x 0 and not at 512.
        EXPECT_FLOAT_EQ(local.GetTransform().position.x, 0.0f);
    }
}

// Speed alone decides here: the release at x 450 is outside the edge quarters (below 250, above
// 750), but 150 pixels in 300 ms count as a flick.
TEST_F(PagesTest, AQuickFlickTurnsThePageAndIsNoClick)
{
    LoadGrid(13);
    EXPECT_EQ(Drag(600, -150, 300), 0);
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 1);
    EXPECT_FLOAT_EQ(grid.GetTransform().position.x, 512.0f - 1024.0f);
}

// Same distance as the flick, but over a full second and released at x 500. It is neither fast nor
// in an edge quarter, so the grid returns to 512.
TEST_F(PagesTest, ASlowDragInTheMiddleSlidesBack)
{
    LoadGrid(13);
    EXPECT_EQ(Drag(650, -150, 1000), 0);
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 0);
    EXPECT_FLOAT_EQ(grid.GetTransform().position.x, 512.0f);
}

TEST_F(PagesTest, ASlowDragEndingInAnEdgeZoneTurnsThePage)
{
    LoadGrid(13);
    (void)Drag(400, -200, 1000); // released at x 200, inside the left quarter
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 1);
    (void)Drag(600, 200, 1000); // released at x 800, inside the right quarter
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 0);
}

// Seven items give pages 0 and 1. The flick that turns a page elsewhere has no page 2 to reach, so
// the grid must slide back to the x of page 1.
TEST_F(PagesTest, TheLastPageRefusesTheNextAndSlidesBack)
{
    LoadGrid(7);
    ASSERT_TRUE(grid.NextPage());
    Settle();
    ASSERT_EQ(grid.GetCurrentPage(), 1);
    (void)Drag(600, -150, 300);
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 1);
    EXPECT_FLOAT_EQ(grid.GetTransform().position.x, 512.0f - 1024.0f);
    // GoToPage checks its own range, 0 to 1 here, and does not depend on the callers to do so.
    EXPECT_FALSE(grid.GetSlideEffect().GoToPage(2));
    EXPECT_FALSE(grid.GetSlideEffect().GoToPage(-1));
}

TEST_F(PagesTest, AThreePixelMoveStillClicksTheItemUnderIt)
{
    struct Listener : KIPagesDelegate {
        std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node& node, int32_t index) override
        {
            return std::make_unique<KCPagesItem>(node, index, nullptr);
        }
        void OnItemClicked(KCPagesItem* item) override { clicked = item->GetIndex(); }
        // Starts at -1, which no item index equals, so a click that never arrives cannot pass for
        // item 0.
        int clicked = -1;
    } listener;
    // The delegate must be set before loading, because the items are made through CreateItem while
    // the nodes are read.
    grid.SetDelegate(&listener);
    LoadGrid(7);
    // Item 4 (second row, middle) stands at (512, 384 + 55).
    SetClock(0);
    MoveTo(512, 439);
    PressLeft();
    (void)grid.OnTouchDown(MOUSE_LEFT);
    // Three pixels stay below the distance at which a press becomes a drag, so the release still
    // belongs to the item.
    MoveTo(515, 439);
    (void)grid.OnTouchMove();
    ReleaseLeft();
    EXPECT_EQ(grid.OnTouchUp(MOUSE_LEFT), 1);
    EXPECT_EQ(listener.clicked, 4);
}

// A null answer leaves the node out and does not use up its index: of three nodes, the third
// becomes item 1. Index and place in the list therefore stay equal.
TEST_F(PagesTest, ADelegateThatMakesNoItemSkipsTheNodeWithoutUsingTheIndex)
{
    struct Skipper : KIPagesDelegate {
        std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node& node, int32_t index) override
        {
            if (std::string(node.name()) == "skip")
                return nullptr;
            return std::make_unique<KCPagesItem>(node, index, nullptr);
        }
    } skipper;
    grid.SetDelegate(&skipper);
    ASSERT_TRUE(document.load_string(
        R"(<pages cols="2" rows="1"><item size="1 1"/><skip/><item size="1 1"/></pages>)"));
    grid.LoadFromNode(document.document_element(), nullptr);
    ASSERT_EQ(grid.GetItemCount(), 2u);
    EXPECT_EQ(grid.GetItem(1)->GetIndex(), 1);
}

TEST_F(PagesTest, DestroyingAGridFreesEachItemTreeOnce)
{
    // Run under AddressSanitizer (the sanitizer test build): a tree freed twice is a finding.
    auto local = std::make_unique<KCPages>();
    ASSERT_TRUE(document.load_string(
        (std::string(R"(<pages cols="2" rows="1"><item size="10 10"><GUI>)") + kButton +
         "</GUI></item><item size=\"10 10\"><GUI>" + kButton + "</GUI></item></pages>")
            .c_str()));
    local->LoadFromNode(document.document_element(), nullptr);
    // The page's layers point at widgets of both items, yet its own node has no children: the
    // items own their trees and the page just draws them. If it owned them as well, destruction
    // would free them twice.
    ASSERT_FALSE(local->GetPageGui().Layers().empty());
    EXPECT_EQ(local->GetPageGui().Layers().front().size(), 2u);
    EXPECT_TRUE(local->GetPageGui().Node().Children().empty());
    local.reset();
}

// A recount in the middle of a turn finds the grid somewhere between 512 and -512. If it took that
// place as the origin of page 0, the turn would end at a shifted x instead of 512 - 1024.
TEST_F(PagesTest, PagePositionsComeFromTheStoredOrigin)
{
    LoadGrid(7);
    ASSERT_TRUE(grid.NextPage());
    Tick(grid, 0.1f);
    Tick(grid, 0.1f); // mid-turn
    grid.RecountPages();
    Settle();
    EXPECT_FLOAT_EQ(grid.GetTransform().position.x, 512.0f - 1024.0f);
}

TEST_F(PagesTest, ThePageIndicatorShowsOnlyPagesTheGridReached)
{
    LoadGrid(13); // three pages
    pugi::xml_document indicatorXml;
    ASSERT_TRUE(indicatorXml.load_string(R"(<PAGE_NUMBER ID="1"><BUTTONS><prev ID="11"/>)"
                                         R"(<next ID="12"/></BUTTONS></PAGE_NUMBER>)"));
    KCGUI_PageNumber indicator(indicatorXml.document_element());
    grid.SetPageNumber(&indicator);
    // What the indicator's next button does before it calls the grid.
    auto clickNext = [&] {
        // The button moves the dot first and the grid is told afterwards, so the grid has to put
        // the dot back until, and unless, the page is reached.
        ++indicator.Dots().currentPage;
        // The callback is static and gets its grid as an integer, hence the cast of the address.
        KCPages::OnPageNumberClicked(reinterpret_cast<intptr_t>(&grid));
    };

    // With turning forbidden the request is refused, and the dot the button had already moved must
    // return to 0.
    grid.turningAllowed = false;
    clickNext();
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 0);
    EXPECT_EQ(indicator.Dots().currentPage, 0u);

    grid.turningAllowed = true;
    clickNext();
    EXPECT_EQ(indicator.Dots().currentPage, 0u); // not before the grid has turned
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 1);
    EXPECT_EQ(indicator.Dots().currentPage, 1u);

    // A press in the slide area stops the turn to page 2: both stay on page 1.
    clickNext();
    // One frame sets the turn in motion, so that the press below catches the pages while they
    // move.
    Tick(grid, 0.1f);
    SetClock(0);
    MoveTo(500, 350);
    PressLeft();
    (void)grid.OnTouchDown(MOUSE_LEFT);
    SetClock(1000); // no flick: released in the middle, the pages slide back
    ReleaseLeft();
    (void)grid.OnTouchUp(MOUSE_LEFT);
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 1);
    EXPECT_EQ(indicator.Dots().currentPage, 1u);
    // The indicator is a local and the grid a fixture member that outlives it, so the grid must
    // let go of the pointer before the test ends.
    grid.SetPageNumber(nullptr);
}

TEST_F(PagesTest, NextAndPreviousTurnWithinThePagesOnly)
{
    LoadGrid(13); // three pages of six
    ASSERT_EQ(grid.GetPageCount(), 3);
    EXPECT_FALSE(grid.PrevPage()) << "no page before the first";
    // World position is compared because the local one does not change: item 0 stands at 512 - 110
    // = 402, and item 6 at -512 + (-110 + 1024) = 402 after the turn.
    const float firstX = grid.GetItem(0)->GetTransform().GetWorld().position.x;
    ASSERT_TRUE(grid.NextPage());
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 1);
    // The second page's first item now stands where the first page's did.
    EXPECT_FLOAT_EQ(grid.GetItem(6)->GetTransform().GetWorld().position.x, firstX);
    ASSERT_TRUE(grid.NextPage());
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 2);
    // The refusal leaves no slide behind either: the page is still 2 after settling.
    EXPECT_FALSE(grid.NextPage()) << "no page after the last";
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 2);
    ASSERT_TRUE(grid.PrevPage());
    Settle();
    EXPECT_EQ(grid.GetCurrentPage(), 1);
}

// Loading from a file replaces columns, rows and gaps but keeps the items already there. Seven
// items at 2 by 2 make two pages, the second with three items.
TEST_F(PagesTest, AFileGivesTheGridItsLayoutAndKeepsItsItems)
{
    LoadGrid(7);
    files.Write("win/pages.xml", R"(<pages cols="2" rows="2" interval_x="10" interval_y="5"/>)");
    // The group must be loaded first; the name "win pages.xml" gives the group, a space and then
    // the file in it.
    ASSERT_NE(repository->LoadGroup("win"), kGroupEmpty);
    grid.LoadFromFile("win pages.xml");
    EXPECT_EQ(grid.GetColumns(), 2);
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.GetGapY(), 5);
    EXPECT_EQ(grid.GetItemCount(), 7u);
    EXPECT_EQ(grid.GetPageCount(), 2);
    // Laid out again: two to a row.
    EXPECT_FLOAT_EQ(grid.GetItem(1)->GetTransform().position.x -
                        grid.GetItem(0)->GetTransform().position.x,
                    110.0f);
    // Item 2 now starts the second row, below item 0. At three columns it stood at the end of the
    // first row, 220 further right.
    EXPECT_FLOAT_EQ(grid.GetItem(2)->GetTransform().position.x,
                    grid.GetItem(0)->GetTransform().position.x);
}

TEST_F(PagesTest, ARemovedItemGoesToTheCallerAndNoLongerDraws)
{
    LoadGrid(2, "3", "1");
    auto buttonsDrawn = [this] {
        engine.Device().ForgetDraws();
        (void)g_renderer->BeginFrame();
        grid.Draw();
        (void)g_renderer->EndFrame();
        // Quads are counted by their four vertices each, not by draws, since one draw may hold
        // several buttons.
        size_t quads = 0;
        for (const auto& draw : engine.Device().Recorded().draws)
            quads += draw.vertices.size() / 4;
        return quads;
    };
    ASSERT_EQ(buttonsDrawn(), 2u);
    KCPagesItem* first = grid.GetItem(0);
    // Ownership passes to the caller, so first stays a live pointer for the checks below as long
    // as taken holds it.
    std::unique_ptr<KCPagesItem> taken = grid.RemoveItem(first);
    ASSERT_EQ(taken.get(), first) << "handed over, not deleted";
    EXPECT_EQ(grid.GetItemCount(), 1u);
    // The grid must also drop the item's widgets from what it draws; otherwise the button would
    // still appear although the item has left.
    EXPECT_EQ(buttonsDrawn(), 1u);
    EXPECT_EQ(grid.RemoveItem(first), nullptr) << "no longer held";
    EXPECT_EQ(grid.GetItemCount(), 1u);
}

} // namespace
} // namespace KAV::testing
