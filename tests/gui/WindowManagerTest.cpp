// The window manager: the stack by layer and modality, the passes, queues, reports and the
// window list.

#include "tests/gui/WindowFixture.h"

#include <cstdlib>

#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/WindowReportObserver.h"

namespace KAV::testing {
namespace {

// The factory behind the type name "TEST_PROBE". It hands over ownership through the base class,
// the form the creator map takes.
std::unique_ptr<KCWindow> CreateProbe()
{
    return std::make_unique<ProbeWindow>();
}

// Registering through a namespace-scope constant makes the call run during static initialisation,
// before a test asks for the type. The name must match the one Add() writes.
const KCWindowCreatorMap::Creator kProbeRegistered =
    KCWindowCreatorMap::Register("TEST_PROBE", &CreateProbe);

// The callback carries its target as an integer, which is turned back into the string it came
// from. The space after each report separates the entries in the expected texts.
void Collect(intptr_t reports, std::string text)
{
    *reinterpret_cast<std::string*>(reports) += text + " ";
}

// Adds a manager to the window fixture and gathers its reports in one string, so a test can check
// both what happened and in which order.
class WindowManagerTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: it installs the repository from which the windows'
        // descriptions are read.
        WindowFixture::SetUp();
        manager.reportCallback.Set(reinterpret_cast<intptr_t>(&reports), &Collect);
    }

    // A probe window named `name` from a written description, in the manager's registry.
    ProbeWindow* Add(const std::string& name, const std::string& attributes = "",
                     const std::string& inner = "")
    {
        // The window takes the same way as a real one, from a file in the group through the
        // creator map. The cast holds because the description always names the probe type.
        WriteWindow(name + ".xml",
                    Describe("_type=\"TEST_PROBE\" _name=\"" + name + "\" " + attributes, inner));
        return static_cast<ProbeWindow*>(manager.CreateWindowFromFile("win " + name + ".xml"));
    }
    // Names are listed from the top of the stack down.
    std::string StackNames() const
    {
        std::string names;
        for (const KCWindow* window : manager.GetOpenStack())
            names += window->GetName() + " ";
        return names;
    }
    // Lets every animation end.
    void Settle()
    {
        // Twelve frames of 0.1 seconds, 1.2 seconds in all.
        for (int frame = 0; frame < 12; ++frame)
            Tick(manager, 0.1f);
    }

    KCWindowManager manager{nullptr};
    std::string reports;
};

// Opening and closing without an animation, for tests that are not about the movement itself.
constexpr const char* kMomental = R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL")";

// The higher layer stays on top although it was opened first. Within one layer the later window
// goes above the earlier, so Other stands over Low.
TEST_F(WindowManagerTest, TheStackIsOrderedByLayerThenByOpening)
{
    Add("Low", kMomental);
    Add("High", std::string(kMomental) + R"( layer="5")");
    Add("Other", kMomental);
    manager.Open("High");
    manager.Open("Low");
    manager.Open("Other");
    EXPECT_EQ(StackNames(), "High Other Low ");
    EXPECT_EQ(reports, "open.High open.Low open.Other ");
}

// Both windows have the same button, so a click that slips past the dialog would show in the
// base's log.
TEST_F(WindowManagerTest, AModalWindowBlocksPressesReleasesAndMovesBelowIt)
{
    std::string button = std::string("<GUI>") + kButton + "</GUI>";
    ProbeWindow* base = Add("Base", kMomental, button);
    ProbeWindow* dialog = Add(
        "Dialog",
        std::string(kMomental) + R"( _modal="1" _position="0.9 0.9" _typePos="FRACTIONS")", button);
    manager.Open("Base");
    Settle();
    manager.Open("Dialog");
    Settle();
    EXPECT_NE(base->log.find("deactivate"), std::string::npos);
    // Opening has already written to both records; they are emptied so that only the clicks count
    // from here on.
    base->log.clear();
    reports.clear();
    // The manager answers true although no button was hit: the modal window uses up the click, and
    // nothing below hears of it.
    EXPECT_TRUE(ClickManager(manager, 512, 384)); // the base's button, beside the dialog
    EXPECT_EQ(base->log, "");
    EXPECT_EQ(reports, "");
    EXPECT_TRUE(ClickManager(manager, 922, 691)); // the dialog's own button
    EXPECT_EQ(dialog->log.find("button:3") != std::string::npos, true);
    EXPECT_EQ(reports, "click.Dialog.3 ");
}

// The two buttons sit 100 pixels either side of the screen's centre at 512, hence 412 and 612. The
// pointer first rests on the upper one, so that the upper window still has a departure to deal
// with.
TEST_F(WindowManagerTest, AButtonBelowTakesTheFirstPressAfterThePointerLeftOneAbove)
{
    Add("Upper", std::string(kMomental) + R"( layer="5")",
        R"(<GUI><BUTTON5 ID="3" TEXTURE="win button.ppm"><POSITION>-100 0</POSITION></BUTTON5></GUI>)");
    ProbeWindow* lower = Add(
        "Lower", kMomental,
        R"(<GUI><BUTTON5 ID="4" TEXTURE="win button.ppm"><POSITION>100 0</POSITION></BUTTON5></GUI>)");
    manager.Open("Upper");
    manager.Open("Lower");
    Settle();
    MoveTo(412, 384);
    (void)manager.OnMouseMove();
    Settle();
    reports.clear();
    // The move off the upper button is taken by the upper window and never reaches the lower.
    EXPECT_TRUE(ClickManager(manager, 612, 384));
    EXPECT_EQ(reports, "click.Lower.4 ");
    EXPECT_NE(lower->log.find("button:4"), std::string::npos);
}

TEST_F(WindowManagerTest, ModalityFollowsTheLayerOrder)
{
    ProbeWindow* top = Add("Top", std::string(kMomental) + R"( layer="9")");
    Add("Modal", std::string(kMomental) + R"( _modal="1")");
    manager.Open("Top");
    manager.Open("Modal");
    // The modal window stands below the higher layer, so the window above stays reachable.
    EXPECT_EQ(StackNames(), "Top Modal ");
    // No deactivation is logged, as a modal window cuts off only what lies below it.
    EXPECT_EQ(top->log.find("deactivate"), std::string::npos);
}

// Without the immediate open type the window is still moving in, and no frames are run here on
// purpose. The press is taken even at (10, 10).
TEST_F(WindowManagerTest, AnAnimatingWindowSwallowsPresses)
{
    Add("Sliding");
    manager.Open("Sliding");
    MoveTo(10, 10);
    PressLeft();
    EXPECT_TRUE(manager.OnMouseDown(MOUSE_LEFT));
}

// A queued window waits until the one before it has closed completely. The order of the reports
// shows that no two of them were open together.
TEST_F(WindowManagerTest, EnqueuedWindowsOpenOneAfterAnother)
{
    for (const char* name : {"A", "B", "C"})
        Add(name, kMomental);
    manager.Enqueue("A");
    manager.Enqueue("B");
    manager.Enqueue("C");
    EXPECT_EQ(StackNames(), "A ");
    Settle();
    // Hide() only starts the closing; the frames after it finish that and let the next window in.
    manager.FindOpenWindow("A")->Hide(false);
    Settle();
    EXPECT_EQ(StackNames(), "B ");
    manager.FindOpenWindow("B")->Hide(false);
    Settle();
    EXPECT_EQ(StackNames(), "C ");
    EXPECT_EQ(reports, "open.A close.A open.B close.B open.C ");
}

TEST_F(WindowManagerTest, AWindowOpenedFromAHandlerJoinsAfterThePass)
{
    // Opens another window from inside its button handler, while the manager is still walking the
    // stack for the click.
    struct Opener : ProbeWindow {
        void OnButton(int32_t) override
        {
            GetManager()->Open("Second");
            joinedDuringPass = GetManager()->FindOpenWindow("Second") != nullptr;
        }
        // Starts as true, so the check below also fails if the handler never ran.
        bool joinedDuringPass = true;
    };
    WriteWindow("First.xml", Describe(std::string(kMomental) + R"( _type="X" _name="First")",
                                      std::string("<GUI>") + kButton + "</GUI>"));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(Describe(std::string(kMomental) + R"( _name="First")",
                                              std::string("<GUI>") + kButton + "</GUI>")
                                         .c_str()));
    // Built by hand, since the creator map knows only the plain probe. Adopt() takes over
    // ownership, and the test keeps just a raw pointer.
    auto first = std::make_unique<Opener>();
    first->LoadXml(document.document_element());
    first->ComputeShowHidePositions();
    Opener* opener = static_cast<Opener*>(manager.Adopt(std::move(first)));
    Add("Second", kMomental);
    manager.Open("First");
    Settle();
    ClickManager(manager, 512, 384);
    EXPECT_FALSE(opener->joinedDuringPass);
    // Both share a layer, so the window opened later stands on top.
    EXPECT_EQ(StackNames(), "Second First ");
}

// The window asks to be opened again at the very moment its hiding ends. It must neither be lost
// with the closing nor be entered a second time.
TEST_F(WindowManagerTest, AWindowReopenedFromItsHideEndStandsInTheStackOnce)
{
    KCWindow* window = Add("Again", kMomental);
    window->hideEndCallback.Set(reinterpret_cast<intptr_t>(&manager), [](intptr_t manager) {
        reinterpret_cast<KCWindowManager*>(manager)->Open("Again");
    });
    manager.Open("Again");
    Settle();
    window->Hide(false);
    Settle();
    EXPECT_EQ(StackNames(), "Again ");
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(WindowManagerTest, OpeningAHidingWindowChangesNothing)
{
    KCWindow* window = Add("Hiding");
    manager.Open("Hiding");
    Settle();
    window->Hide(false);
    // The call returns the window but does not stop its hiding, so a non-null result does not mean
    // that it will be open.
    EXPECT_EQ(manager.Open("Hiding"), window);
    Settle();
    EXPECT_EQ(StackNames(), "");
    EXPECT_EQ(manager.Open("Nobody"), nullptr);
}

// Between BeginLoading() and FinishLoading() lookups and openings find nothing, even for a window
// registered before. Callers have to be ready for null in that time.
TEST_F(WindowManagerTest, NothingRunsBeforeTheLoaderHandsOver)
{
    Add("Early", kMomental);
    manager.BeginLoading();
    EXPECT_EQ(manager.FindWindow("Early"), nullptr);
    EXPECT_EQ(manager.Open("Early"), nullptr);
    manager.FinishLoading();
    EXPECT_NE(manager.Open("Early"), nullptr);
}

TEST_F(WindowManagerTest, TheWindowListCreatesEveryListedWindow)
{
    Add("Unused");
    WriteWindow("One.xml", Describe(R"(_type="G_WINDOW_SIMPLE" _name="One")"));
    WriteWindow("Two.xml", Describe(R"(_type="G_WINDOW_CONFIRM" _name="Two")"));
    // The foreign element between the two entries checks that the reader passes over it and goes
    // on to the next.
    WriteWindow("list.xml",
                R"(<windows><w file="win One.xml"/><skipped/><w file="win Two.xml"/></windows>)");
    ASSERT_TRUE(manager.LoadWindowList("win list.xml"));
    EXPECT_NE(manager.FindWindow("One"), nullptr);
    EXPECT_NE(manager.FindWindow("Two"), nullptr);
    // The list adds to the registry and does not replace it: Unused, which is not listed, makes
    // the third.
    EXPECT_EQ(manager.GetWindowCount(), 3u);
}

TEST_F(WindowManagerTest, ADescriptionThatMakesNoWindowIsAFatalLoadError)
{
    const char* descriptions[] = {
        R"(<window _name="NoType"/>)",
        R"(<window _type="G_WINDOW_SIMPLE"/>)",
        R"(<window _type="NO_SUCH_TYPE" _name="Unknown"/>)",
    };
    // The message goes to standard error, where the exit check can match it.
    setenv("KAV_MESSAGEBOX", "stderr", 1);
    int count = 0;
    for (const char* description : descriptions) {
        // A file name of its own for each case, so the matched message proves that the right
        // description was reported.
        const std::string file = "bad" + std::to_string(++count) + ".xml";
        WriteWindow(file, description);
        // The call runs in a child process, so its exit with code 255 does not end the test run.
        EXPECT_EXIT((void)manager.CreateWindowFromFile("win " + file),
                    ::testing::ExitedWithCode(255), "win " + file)
            << description;
    }
}

TEST_F(WindowManagerTest, TheReportObserverFollowsTheEnvironment)
{
    // A second manager is needed because the fixture's own already has a report callback.
    KCWindowManager other(nullptr);
    unsetenv("KAV_REPORT");
    EXPECT_FALSE(InstallReportObserverFromEnvironment(other));
    EXPECT_FALSE(other.reportCallback.IsSet());
    setenv("KAV_REPORT", "stderr", 1);
    EXPECT_TRUE(InstallReportObserverFromEnvironment(other));
    // The environment belongs to the whole process, so the variable is removed again for the tests
    // that follow.
    unsetenv("KAV_REPORT");
}

} // namespace
} // namespace KAV::testing
