/*
 * Drives the tutorial manager from step files on disk to windows on screen. The fixture writes two
 * lessons, scans them into the levels of a pack, and registers a host that records commands. Tests
 * call Build first, which turns the files into windows, and then pick steps by lesson name and
 * index. Windows, gameplay and dispatcher only move on when a test runs a frame, so a hide or a
 * queued window can be caught halfway. The first test needs none of this and checks the file name
 * filter alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/KCWindowManager.h"
#include "engine/gui/StandardWindows.h"
#include "engine/services/KCPackManager.h"
#include "game/screens/gcScreenHost.h"
#include "game/screens/gcWindow_TutorialStep.h"
#include "game/shell/gcTutorialManager.h"
#include "tests/gameplay/GameplayFixture.h"

namespace KAV::testing {
namespace {

// Hands "gameplay::" commands to the puzzle (when there is one) and writes down all.
class LessonHost : public gcScreenHost {
public:
    void ExecuteCommand(const std::string& command) override
    {
        // Recorded before forwarding and with the prefix still on, so Count must be given the full
        // text, such as "gameplay::process::undo".
        commands.push_back(command);
        const std::string prefix = "gameplay::";
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        // "gameplay::process::undo" reaches the puzzle as "process::undo", while
        // "windows::start.L1_1" is only recorded.
        if (gameplay && command.rfind(prefix, 0) == 0)
            gameplay->ExecuteCommand(command.substr(prefix.size()));
    }
    [[nodiscard]] int Count(const std::string& command) const
    {
        return static_cast<int>(std::count(commands.begin(), commands.end(), command));
    }
    // Borrowed from the fixture, which owns the puzzle. While it is null, commands are recorded
    // and go no further.
    gcGameplay* gameplay = nullptr;
    std::vector<std::string> commands;
};

// Text of one step window. The name also goes into its messages, so "L1_1" announces
// "windows::start.L1_1" and "windows::end.L1_1". Nothing is escaped: name, body and settings must
// already be valid XML at their places.
std::string Step(const std::string& name, const std::string& body = "",
                 const std::string& settings = "")
{
    return "<window _type=\"TWindow_TutorialStep\" _name=\"" + name +
           "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\">"
           "<messages_start><m value=\"windows::start." + name +
           "\"/></messages_start><messages_end><m value=\"windows::end." + name +
           "\"/></messages_end>" + body + "<GUI/><settings>" + settings +
           "</settings></window>";
}

// Meant for the body argument of Step: the window then carries a finish condition with this one
// action.
std::string Action(const std::string& action)
{
    return "<finish><action value=\"" + action + "\"/></finish>";
}

// The gameplay fixture's data folder with the step files of two lessons, one of them in a
// folder whose name holds a "_" and a ".", and a pack of the tutorial list over them.
class TutorialManagerTest : public GameplayFixture {
protected:
    void WriteFiles() override
    {
        GameplayFixture::WriteFiles();
        // The "_" and "." in the folder name would mislead a postfix search over the whole path;
        // only the file name may decide.
        const std::string first = "data/les_son.s/001/";
        root.Write(first + "step1.xml", Step("L1_1"));
        root.Write(first + "step1_a.xml", Step("L1_1a"));
        root.Write(first + "step1_b.xml", Step("L1_1b", "", Params("is_in_stack", "0")));
        root.Write(first + "step2.xml", Step("L1_2"));
        root.Write(first + "step3.xml", Step("L1_3", "", Params("is_in_stack", "1")));
        // This file and the next must be passed over by Build: one is not XML, the other is a
        // window of another kind.
        root.Write(first + "notes.txt", "not a window");
        root.Write(first + "simple.xml", R"(<window _type="G_WINDOW_SIMPLE" _name="Other"/>)");
        const std::string second = "data/lesson/002/";
        // The two steps finish on different actions, so using the hint moves the lesson from L2_1
        // to L2_2 and no further.
        root.Write(second + "a.xml", Step("L2_1", Action("use_hint")));
        root.Write(second + "b.xml", Step("L2_2", Action("level_did_complete")));
    }
    // The base set-up comes first because it provides the puzzle, the packs and the step files
    // that the scan reads. The host is registered last, once its services are complete.
    void SetUp() override
    {
        GameplayFixture::SetUp();
        MakeLessonPack();
        host.gameplay = gameplay.get();
        gcScreenServices shared;
        shared.dispatcher = &dispatcher;
        shared.packs = &packs;
        shared.windows = &windows;
        host.SetServices(shared);
        SetScreenHost(&host);
    }
    // Windows are destroyed while the host is still registered; after that the global pointer is
    // cleared, so it does not outlive the host, a member of this fixture.
    void TearDown() override
    {
        windows.DestroyAllWindows();
        SetScreenHost(nullptr);
        GameplayFixture::TearDown();
    }

    static std::string Params(const char* key, const char* value)
    {
        return std::string("<param key=\"") + key + "\" value=\"" + value + "\"/>";
    }
    // Lessons are looked up by the "name" property, not by folder: "lesson.001" reads its steps
    // from "les_son.s/001". The pack needs at least two levels, since both are taken by index.
    void MakeLessonPack()
    {
        MakePack(KCPackManager::kTutorialList);
        const auto& levels = packs.currentPack->GetLevels();
        levels[0]->properties.SetText("name", "lesson.001");
        levels[0]->ScanTutorialFolder("data/les_son.s/001", root.Path());
        levels[1]->properties.SetText("name", "lesson.002");
        levels[1]->ScanTutorialFolder("data/lesson/002", root.Path());
    }
    // With the default "_b", step1_b.xml is kept and step1_a.xml is dropped.
    void Build(const std::string& postfix = "_b") { manager.Build(packs, windows, postfix); }
    // Build creates the windows before they are shown, so FindWindow would find a step that is not
    // open.
    [[nodiscard]] bool IsShown(const std::string& name) const
    {
        return windows.FindOpenWindow(name) != nullptr;
    }
    // One frame by hand. The dispatcher comes last, so what either update queues is delivered
    // within the same frame.
    void GameFrame(float dt = 0.1f)
    {
        g_frameDelta = dt;
        (void)gameplay->Update();
        windows.Update();
        dispatcher.DispatchQueued();
    }
    void GameFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            GameFrame();
    }

    LessonHost host;
    KCWindowManager windows{nullptr};
    // Declared after the windows and the host, hence destroyed before them.
    gcTutorialManager manager;
};

TEST(TutorialFilterTest, KeepsPlainNamesAndThoseOfThePostfix)
{
    // The postfix runs from the "_" in the file name to the next "." or the end, and must match in
    // full: "step4_pc.v2" counts as "_pc", "step5_pcx" does not. Underscores in folders do not
    // count, so step6 is a plain name.
    const gcTutorialManager::Names names = {
        "t/tutorial/001 step1.xml",      "t/tutorial/001 step2_pc.xml",
        "t/tutorial/001 step2_touch.xml", "t/tutorial/001 step3_pc",
        "t/tutorial/001 step4_pc.v2.xml", "t/tutorial/001 step5_pcx.xml",
        "t_x/tu.tor_pc/001 step6.xml",    "t_pc/tutorial/001 step7.xml",
        "t/tutorial/001 st.ep8_pc.xml",   "t/tutorial/001 step9_.xml",
    };
    const gcTutorialManager::Names kept = {
        "t/tutorial/001 step1.xml",   "t/tutorial/001 step2_pc.xml",
        "t/tutorial/001 step3_pc",    "t/tutorial/001 step4_pc.v2.xml",
        "t_x/tu.tor_pc/001 step6.xml", "t_pc/tutorial/001 step7.xml",
        "t/tutorial/001 st.ep8_pc.xml",
    };
    EXPECT_EQ(gcTutorialManager::FilterByPostfix(names, "_pc"), kept);
    // A lone "_" is a postfix of its own: it matches here, but above "step9_" is dropped for
    // "_pc".
    EXPECT_EQ(gcTutorialManager::FilterByPostfix({"a step_.xml"}, "_"),
              (gcTutorialManager::Names{"a step_.xml"}));
    EXPECT_TRUE(gcTutorialManager::FilterByPostfix({}, "_pc").empty());
}

TEST_F(TutorialManagerTest, BuildsOneStepPerFileOfTheEditionInFileOrder)
{
    Build();
    // The variant step1_b takes its place between step1 and step2, so a step's index depends on
    // the edition built.
    EXPECT_EQ(manager.StepsOf("lesson.001"),
              (gcTutorialManager::Names{"L1_1", "L1_1b", "L1_2", "L1_3"}));
    EXPECT_EQ(manager.StepsOf("lesson.002"), (gcTutorialManager::Names{"L2_1", "L2_2"}));
    EXPECT_TRUE(manager.StepsOf("pack.001").empty());
    // Neither the note nor the other kind of window became a window.
    EXPECT_EQ(windows.FindWindow("Other"), nullptr);
    EXPECT_EQ(windows.FindWindow("L1_1a"), nullptr);
    // Four steps of the first lesson and two of the second.
    EXPECT_EQ(windows.GetWindowCount(), 6u);
    const auto* step = dynamic_cast<const gcWindow_TutorialStep*>(windows.FindWindow("L1_2"));
    ASSERT_NE(step, nullptr);
}

TEST_F(TutorialManagerTest, ShowsStepAfterStepAndNothingAfterTheLast)
{
    Build();
    manager.ShowStep("lesson.002", 0);
    EXPECT_TRUE(IsShown("L2_1"));
    EXPECT_EQ(manager.CurrentStepWindow(), windows.FindWindow("L2_1"));
    manager.ShowStep("lesson.002", 1);
    GameFrame();
    EXPECT_FALSE(IsShown("L2_1"));
    EXPECT_TRUE(IsShown("L2_2"));
    EXPECT_EQ(manager.CurrentStep(), 1);

    // An index past the end closes the step but leaves the lesson name and step number as they
    // were. CurrentStep alone therefore does not tell whether a step is on screen.
    manager.ShowStep("lesson.002", 2); // there is no third
    GameFrame();
    EXPECT_FALSE(IsShown("L2_2"));
    EXPECT_EQ(manager.CurrentStepWindow(), nullptr);
    EXPECT_EQ(manager.CurrentTutorial(), "lesson.002");
    EXPECT_EQ(manager.CurrentStep(), 1);
}

TEST_F(TutorialManagerTest, ALevelWithoutStepsClosesTheStepShown)
{
    Build();
    manager.ShowStep("lesson.001", 0);
    ASSERT_TRUE(IsShown("L1_1"));
    manager.ShowStep("pack.001", 0);
    GameFrame();
    EXPECT_FALSE(IsShown("L1_1"));
    EXPECT_EQ(manager.CurrentStepWindow(), nullptr);
    // A negative index is refused even for a lesson that has steps.
    manager.ShowStep("lesson.001", -1);
    EXPECT_EQ(manager.CurrentStepWindow(), nullptr);
}

TEST_F(TutorialManagerTest, TheStepShownAskedAgainStaysAndRunsItsEndsThenStarts)
{
    Build();
    manager.ShowStep("lesson.001", 0);
    GameFrame();
    // Drops the start message of the first showing, which would otherwise stand before the
    // expected pair.
    host.commands.clear();
    manager.ShowStep("lesson.001", 0);
    GameFrame();
    EXPECT_TRUE(IsShown("L1_1"));
    EXPECT_EQ(host.commands,
              (std::vector<std::string>{"windows::end.L1_1", "windows::start.L1_1"}));
}

TEST_F(TutorialManagerTest, AStepInTheStackWaitsForTheWindowsQueuedBeforeIt)
{
    Build();
    pugi::xml_document notice;
    ASSERT_TRUE(notice.load_string(R"(<window _type="G_WINDOW_SIMPLE" _name="Notice")"
                                   R"( _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"><GUI/></window>)"));
    ASSERT_NE(windows.Adopt(CreateStandardWindow(notice)), nullptr);
    ASSERT_NE(windows.Enqueue("Notice"), nullptr);

    // Index 3 is L1_3, the step whose settings put is_in_stack at 1.
    manager.ShowStep("lesson.001", 3);
    GameFrame();
    EXPECT_FALSE(IsShown("L1_3"));
    manager.ShowStep("lesson.001", 3); // asked again while waiting: still once in the queue
    // The open Notice still holds its place in the queue, so the two entries are Notice and L1_3.
    EXPECT_EQ(windows.GetQueue().size(), 2u);
    windows.FindOpenWindow("Notice")->Hide(true);
    GameFrames(2);
    EXPECT_TRUE(IsShown("L1_3"));
}

TEST_F(TutorialManagerTest, ClosingTheTutorialHidesTheStepAndForgetsTheLesson)
{
    Build();
    manager.ShowStep("lesson.001", 1);
    manager.CloseTutorial();
    GameFrame();
    EXPECT_FALSE(IsShown("L1_1b"));
    EXPECT_EQ(manager.CurrentStepWindow(), nullptr);
    // Unlike running past the last step, closing also clears the lesson name.
    EXPECT_EQ(manager.CurrentTutorial(), "");
}

TEST_F(TutorialManagerTest, TheHintsOwnCellStaysOpenWhileTheHintStepHides)
{
    Build();
    // The level must be chosen before Load; this is the lesson whose first step finishes on
    // use_hint.
    packs.currentPack->currentLevel = packs.currentPack->GetLevels()[1].get();
    ASSERT_TRUE(Load());
    ASSERT_EQ(gameplay->HintsHeld(), 1u);
    manager.ShowStep("lesson.002", 0);
    GameFrame();
    gameplay->StartHint();
    // Stops as soon as the manager moves on. The limit of 40 frames, 4 seconds at 0.1 each, keeps
    // a hint that never finishes from hanging the test.
    for (int frame = 0; frame < 40 && manager.CurrentStep() == 0; ++frame)
        GameFrame();
    ASSERT_EQ(manager.CurrentStep(), 1);
    // The hint step still hears the game until its hide ends; the hint's cell opens
    // meanwhile and must not count as a move against that step.
    const auto* hiding = dynamic_cast<const gcWindow_TutorialStep*>(windows.FindWindow("L2_1"));
    ASSERT_TRUE(hiding->IsListening());
    // Leaves out windows.Update on purpose: the hide cannot advance, so L2_1 goes on listening
    // while the hint opens its cell.
    for (int frame = 0; frame < 5; ++frame) {
        (void)gameplay->Update();
        dispatcher.DispatchQueued();
    }
    EXPECT_EQ(host.Count("gameplay::process::undo"), 0);
    // Shows that the cell did open; without it, the absence of an undo would prove nothing.
    EXPECT_GT(gameplay->Board().GetProgress(), 0.0f);
    // Whole frames again, so the hide can end and the progress can be checked once more
    // afterwards.
    GameFrames(2);
    EXPECT_GT(gameplay->Board().GetProgress(), 0.0f);
    EXPECT_TRUE(IsShown("L2_2"));
    EXPECT_FALSE(IsShown("L2_1"));
}

} // namespace
} // namespace KAV::testing
