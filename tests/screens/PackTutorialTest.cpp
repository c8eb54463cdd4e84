/*
 * Builds the tutorial pack list from small XML texts and checks its paging, its title window, its
 * clicks and who owns the packs. A pack manager and a window manager run on a null engine, with a
 * temporary folder holding the grid file. The list reaches the packs through the globally set
 * screen host, so the host and its services must be in place before a list is made. Packs are
 * added before the list as well, because its grid already counts them right after loading. Clicks
 * end in a small host that records the pack selected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/StandardWindows.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/services/KCPackManager.h"
#include "game/screens/gcScreenHost.h"
#include "game/screens/gcWindow_PackTutorial.h"
#include "tests/support/NullEngine.h"
#include "tests/support/TempRoot.h"

namespace KAV::testing {
namespace {

// A minimal card: the gui_open property names widget 1, the image above it.
constexpr const char* kCard = R"(<pack size="220 170"><GUI>
  <IMAGE ID="1" TEXTURE="data card.png"/>
  <WLABEL ID="6" FONT="none" TEXT="packs_txt_name"/>
</GUI><property><param key="gui_open" value="1"/></property></pack>)";

class ListHost : public gcScreenHost {
public:
    void ShowLevels(bool) override
    {
        ++levelsShown;
        // Taken at the moment of the call, so it shows that the pack was already selected when the
        // levels were requested.
        selected = Services().packs->currentPack;
    }
    int levelsShown = 0;
    const KCPack* selected = nullptr;
};

class PackTutorialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        // Written before the repository is pointed at the folder and its group is loaded. Two
        // columns and one row make two cards a page.
        root.Write("data/tutorial_pages.xml",
                   R"(<pages cols="2" rows="1" interval_x="20" interval_y="20" pos="512 384"/>)");
        engine.UseRepositoryAt(root.Path());
        ASSERT_EQ(g_resources->LoadGroup("data"), kGroupMounted);
        gcScreenServices shared;
        shared.packs = &packs;
        shared.windows = &windows;
        host.SetServices(shared);
        SetScreenHost(&host);
        AddTitle();
    }
    void TearDown() override
    {
        // The windows go while the host is still set; then the global pointer is cleared, because
        // the host is a member that dies with this fixture.
        windows.DestroyAllWindows();
        SetScreenHost(nullptr);
    }

    KCPack& AddPack(const std::string& name, int32_t list)
    {
        pugi::xml_document card;
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(card.load_string(kCard));
        auto pack = std::make_unique<KCPack>();
        pack->LoadDescription(card.document_element());
        pack->properties.SetText("name", name);
        pack->levelsOpen = list;
        // The manager takes ownership, and the reference it returns stays usable for comparing
        // with the selected pack.
        return packs.AddPack(std::move(pack), list);
    }
    void AddTitle()
    {
        pugi::xml_document title;
        ASSERT_TRUE(title.load_string(R"(<window _type="G_WINDOW_SIMPLE" _name="Tutorial_Title")"
                                      R"( _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI/></window>)"));
        ASSERT_NE(windows.Adopt(CreateStandardWindow(title)), nullptr);
    }
    // The given text is placed ahead of the GUI part, so a test can vary or drop the pages
    // element. Widget 2 is a real page indicator, while widget 3 is an image for the case where
    // the setting names the wrong kind.
    gcWindow_PackTutorial& MakeList(const std::string& pages)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(
            (R"(<window _type="TWindow_PackTutorial" _name="Tutorial" _typeOpen="SH_MOMENTAL")"
             R"( _typeClose="SH_MOMENTAL">)" +
             pages +
             R"(<GUI><PAGE_NUMBER ID="2"><BUTTONS><prev ID="11"/><next ID="12"/></BUTTONS>)"
             R"(</PAGE_NUMBER><IMAGE ID="3" TEXTURE="data x.png"/></GUI></window>)")
                .c_str()));
        auto* list =
            dynamic_cast<gcWindow_PackTutorial*>(windows.Adopt(windows.CreateWindowByType(document)));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Set before every update so that each frame counts as 0.1; Frames(3) therefore
            // advances the windows by 0.3.
            g_frameDelta = 0.1f;
            windows.Update();
        }
    }

    // Members are destroyed in reverse order, so the host and the windows go before the packs, and
    // the engine goes last.
    NullEngine engine;
    TempRoot root;
    KCPackManager packs;
    KCWindowManager windows{nullptr};
    ListHost host;
};

TEST_F(PackTutorialTest, ListsEveryTutorialPackOnPagesWithTheIndicator)
{
    AddPack("pack01", KCPackManager::kPackList);
    for (const char* name : {"tutorial01", "tutorial02", "tutorial03"})
        AddPack(name, KCPackManager::kTutorialList);
    gcWindow_PackTutorial& list = MakeList(R"(<pages file="data tutorial_pages.xml" gui="2"/>)");

    KCPages& grid = list.GetGrid();
    ASSERT_EQ(grid.GetItemCount(), 3u);
    EXPECT_EQ(grid.GetItem(2)->GetProperty("name")->GetText(), "tutorial03");
    // Three tutorial packs at two a page need 2 pages, and the indicator must show as many dots.
    // The regular pack is not counted.
    EXPECT_EQ(grid.GetPageCount(), 2);
    ASSERT_NE(grid.GetPageNumber(), nullptr);
    EXPECT_EQ(grid.GetPageNumber()->Dots().pageCount, 2u);
    EXPECT_FALSE(grid.ownerFlag); // a desktop edition: the pages turn by the indicator
}

TEST_F(PackTutorialTest, WithoutAGridFileTheListStillHoldsEveryPackAndOnlyAnIndicatorCounts)
{
    AddPack("tutorial01", KCPackManager::kTutorialList);
    AddPack("tutorial02", KCPackManager::kTutorialList);
    gcWindow_PackTutorial& list = MakeList(R"(<pages gui="3"/>)");
    EXPECT_EQ(list.GetGrid().GetItemCount(), 2u);
    EXPECT_EQ(list.GetGrid().GetPageNumber(), nullptr); // widget 3 is an image

    // With no pages element at all the list must still load and hold both packs.
    gcWindow_PackTutorial& bare = MakeList("");
    EXPECT_EQ(bare.GetGrid().GetItemCount(), 2u);
}

TEST_F(PackTutorialTest, OpensAndClosesItsTitleAndDrawsEveryPageWhileOpen)
{
    AddPack("tutorial01", KCPackManager::kTutorialList);
    gcWindow_PackTutorial& list = MakeList(R"(<pages file="data tutorial_pages.xml" gui="2"/>)");
    ASSERT_NE(windows.Open("Tutorial"), nullptr);
    EXPECT_NE(windows.FindOpenWindow("Tutorial_Title"), nullptr);
    Frames(2);
    // Paging is off while the window stands open, so every page is drawn. Hide turns it on again
    // at once, before any further frame.
    EXPECT_FALSE(list.GetGrid().paged);
    list.Hide(false);
    EXPECT_TRUE(list.GetGrid().paged);
    Frames(3);
    EXPECT_EQ(windows.FindOpenWindow("Tutorial_Title"), nullptr);
    EXPECT_EQ(windows.FindOpenWindow("Tutorial"), nullptr);
}

// The grid holds only the tutorial packs: item 0 is the tutorial's "shared" and item 1 is
// "tutorial01". Since the regular list has a "shared" too, clicking item 0 must select the regular
// one.
TEST_F(PackTutorialTest, AClickSelectsThePackRegularFirstAndShowsItsLevels)
{
    KCPack& regular = AddPack("shared", KCPackManager::kPackList);
    AddPack("shared", KCPackManager::kTutorialList);
    KCPack& lesson = AddPack("tutorial01", KCPackManager::kTutorialList);
    gcWindow_PackTutorial& list = MakeList(R"(<pages file="data tutorial_pages.xml" gui="2"/>)");
    ASSERT_NE(windows.Open("Tutorial"), nullptr);
    Frames(2);

    list.OnItemClicked(list.GetGrid().GetItem(1));
    EXPECT_EQ(host.selected, &lesson);
    EXPECT_EQ(host.levelsShown, 1);
    Frames(3);
    EXPECT_EQ(windows.FindOpenWindow("Tutorial"), nullptr);

    // The window is already closed here; the handler is called directly, as only the selection
    // matters.
    list.OnItemClicked(list.GetGrid().GetItem(0));
    EXPECT_EQ(host.selected, &regular);
}

TEST(PackTutorialDestructionTest, TheCardsNeverOwnThePacksWhicheverGoesFirst)
{
    NullEngine engine;
    ASSERT_EQ(engine.Start(), -108);
    ListHost host;
    SetScreenHost(&host);
    pugi::xml_document card;
    ASSERT_TRUE(card.load_string(kCard));
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(R"(<window _type="TWindow_PackTutorial" _name="T"/>)"));
    // One round frees the packs while the window still holds cards made from them, the other frees
    // the window first. If the cards owned the packs, one of the rounds would free them twice.
    for (const bool packsFirst : {true, false}) {
        auto packs = std::make_unique<KCPackManager>();
        auto pack = std::make_unique<KCPack>();
        pack->LoadDescription(card.document_element());
        packs->AddPack(std::move(pack), KCPackManager::kTutorialList);
        gcScreenServices shared;
        shared.packs = packs.get();
        // Repeated in each round, since the manager from the round before is gone and the host
        // would still point to it.
        host.SetServices(shared);
        auto window = std::make_unique<gcWindow_PackTutorial>();
        window->LoadXml(description.document_element());
        ASSERT_EQ(window->GetGrid().GetItemCount(), 1u);
        if (packsFirst) {
            packs.reset();
            window.reset();
        } else {
            window.reset();
            // Destroying the window must leave the pack in the manager's list.
            EXPECT_EQ(packs->GetPackList(KCPackManager::kTutorialList).size(), 1u);
            packs.reset();
        }
    }
    // The host is a local variable, so the global pointer has to be cleared before the test
    // returns.
    SetScreenHost(nullptr);
}

} // namespace
} // namespace KAV::testing
