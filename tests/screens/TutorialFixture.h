#pragma once
// Test support for the tutorial's windows: the puzzle screen of the gameplay tests (a level
// of five by two cells: "##.##" over "#####"), a window manager over the same data folder,
// and a screen host that hands "gameplay::" commands to the puzzle and writes down the rest.

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/KCWindowManager.h"
#include "game/screens/gcScreenHost.h"
#include "game/screens/gcTutorialDirector.h"
#include "game/screens/gcWindow_TutorialStep.h"
#include "tests/gameplay/GameplayFixture.h"

namespace KAV::testing {

class TutorialScreenHost : public gcScreenHost {
public:
    void ExecuteCommand(const std::string& command) override
    {
        commands.push_back(command);
        const std::string prefix = "gameplay::";
        if (gameplay && command.rfind(prefix, 0) == 0)
            gameplay->ExecuteCommand(command.substr(prefix.size()));
    }
    bool StartLevel(const std::string& name) override
    {
        started.push_back(name);
        return startSucceeds;
    }
    void ShowPacks() override { ++packsShown; }
    void ShowLevels(bool) override { ++levelsShown; }
    void CloseTutorial() override { ++tutorialsClosed; }
    void ShowNextTutorialStep() override { ++nextSteps; }

    gcGameplay* gameplay = nullptr;
    std::vector<std::string> commands;
    std::vector<std::string> started;
    bool startSucceeds = true;
    int packsShown = 0;
    int levelsShown = 0;
    int tutorialsClosed = 0;
    int nextSteps = 0;
};

// Writes down the steps asked for; the current step window is whatever the test says.
class RecordingDirector : public gcTutorialDirector {
public:
    void ShowStep(const std::string& name, int32_t step) override
    {
        shown.push_back(step);
        m_step = step;
        m_name = name;
    }
    const std::string& CurrentTutorial() const override { return m_name; }
    int32_t CurrentStep() const override { return m_step; }
    const gcWindow_TutorialStep* CurrentStepWindow() const override { return current; }
    void CloseTutorial() override
    {
        ++closed;
        current = nullptr;
    }

    const gcWindow_TutorialStep* current = nullptr;
    std::vector<int32_t> shown;
    int closed = 0;

private:
    std::string m_name = "lesson";
    int32_t m_step = 0;
};

// A step window description: the finish node, messages and settings are the test's.
inline std::string StepXml(const std::string& name, const std::string& finish,
                           const std::string& messages = "", const std::string& settings = "")
{
    return "<window _type=\"TWindow_TutorialStep\" _name=\"" + name +
           "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"40\">" + messages +
           (finish.empty() ? "" : "<finish>" + finish + "</finish>") +
           "<GUI><BUTTON5 ID=\"4\" TEXTURE=\"data b.png\"/><BUTTON5 ID=\"6\" "
           "TEXTURE=\"data b.png\"/><IMAGE ID=\"9\" TEXTURE=\"data e.png\"/></GUI>"
           "<settings><param key=\"button_next\" value=\"4\"/>"
           "<param key=\"button_start_game\" value=\"6\"/>"
           "<param key=\"error_time\" value=\"0.3\"/>"
           "<param key=\"error_color_start\" value=\"00E76F51\"/>"
           "<param key=\"error_color_end\" value=\"FFE76F51\"/>"
           "<param key=\"error_id\" value=\"9\"/>" +
           settings + "</settings></window>";
}

class TutorialFixture : public GameplayFixture {
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        screens.gameplay = gameplay.get();
        gcScreenServices shared;
        shared.dispatcher = &dispatcher;
        shared.packs = &packs;
        shared.windows = &windows;
        screens.SetServices(shared);
        SetScreenHost(&screens);
    }
    void TearDown() override
    {
        windows.DestroyAllWindows();
        SetScreenHost(nullptr);
        GameplayFixture::TearDown();
    }

    // The step window of that description, made and kept by the window manager.
    gcWindow_TutorialStep& MakeStep(const std::string& xml)
    {
        ++m_files;
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(xml.c_str()));
        auto* step =
            dynamic_cast<gcWindow_TutorialStep*>(windows.Adopt(windows.CreateWindowByType(document)));
        EXPECT_NE(step, nullptr);
        step->SetTutorialManager(&director);
        director.current = step;
        return *step;
    }
    gcWindow_TutorialStep& OpenStep(const std::string& finish, const std::string& messages = "")
    {
        gcWindow_TutorialStep& step =
            MakeStep(StepXml("Step_" + std::to_string(m_files + 1), finish, messages));
        EXPECT_NE(windows.Open(step.GetName()), nullptr);
        return step;
    }
    // One frame of the puzzle and the windows, as the game runs them.
    void GameFrame(float dt = 0.1f)
    {
        g_frameDelta = dt;
        (void)gameplay->Update();
        windows.Update();
        dispatcher.DispatchQueued();
    }
    void GameFrames(int count, float dt = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            GameFrame(dt);
    }
    // A player's move over a straight line of cells, run until it has opened.
    void PlayerMove(KS_INT_PAIR from, KS_INT_PAIR to, int32_t tool = GEElement::FILLED)
    {
        gcProcess& board = gameplay->Board();
        ASSERT_TRUE(board.StartSelection(tool, from, false));
        (void)board.ExtendSelection(tool, to, false);
        ASSERT_TRUE(board.CommitSelection(tool, false));
        GameFrames(3);
    }
    [[nodiscard]] bool IsOpenCell(int32_t column, int32_t row)
    {
        const gcElement* cell = gameplay->Board().CellAt(KS_INT_PAIR{column, row});
        return cell && cell->opened;
    }

    TutorialScreenHost screens;
    RecordingDirector director;
    KCWindowManager windows{nullptr};

private:
    int m_files = 0;
};

} // namespace KAV::testing
