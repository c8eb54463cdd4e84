// The shipped lessons, played on the game's own data as their steps ask: each step shows
// once and in order, the moves a step does not want are taken back, and each lesson is won
// with three stars.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/KCStringTable.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayerManager.h"
#include "game/gameplay/gcBot_ElementsEffect_Line.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"
#include "game/screens/gcWindow_TutorialStep.h"
#include "game/shell/gcTutorialManager.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

// Mounted in SetUp before anything is read from them: the strings come from "data/en", the fonts
// from "data/share/font" and the gameplay file from "data/share/main/other".
constexpr const char* kGroups[] = {"",
                                   "data",
                                   "data/en",
                                   "data/share/main/other",
                                   "data/share/main/gui",
                                   "data/share/main/tutorial",
                                   "data/share/image/gameplay",
                                   "data/share/image/hud",
                                   "data/share/font"};

// The game object's part in a lesson: commands to the puzzle, the tutorial calls to the
// manager, the level's statistics and hearts written down.
class LessonGame : public gcGameplayHost, public gcScreenHost {
public:
    // Writes down every command, then passes on those for the puzzle without their prefix:
    // "gameplay::process::undo" reaches it as "process::undo". Until SetUp has linked the puzzle,
    // commands are only recorded.
    void ExecuteCommand(const std::string& command) override
    {
        commands.push_back(command);
        const std::string prefix = "gameplay::";
        if (gameplay && command.rfind(prefix, 0) == 0)
            gameplay->ExecuteCommand(command.substr(prefix.size()));
    }
    void ShowTutorialStep(int32_t step) override
    {
        manager.ShowStep(manager.CurrentTutorial(), step);
    }
    void ShowNextTutorialStep() override
    {
        manager.ShowStep(manager.CurrentTutorial(), manager.CurrentStep() + 1);
    }
    void CloseTutorial() override { manager.CloseTutorial(); }
    // Only counted, so that a win can be checked for having cost none.
    void LoseHeart() override { ++heartsLost; }
    void AddStatistic(const std::string& key, int32_t amount) override
    {
        // Reaches the real player, which lets the money test read the result there. Without a
        // current player the amount is dropped.
        if (gcPlayer* player = CurrentPlayer())
            player->AddStatistic(key, amount);
    }
    [[nodiscard]] bool IsBoardMoveUnderway() const override
    {
        return gameplay && gameplay->Board().IsMoveUnderway();
    }
    void SaveGameState() override { ++saves; }

    // Not owned; the fixture holds the puzzle and sets this at the end of SetUp.
    gcGameplay* gameplay = nullptr;
    gcTutorialManager manager;
    // Never cleared during a test, so the undo count at the end covers the whole lesson.
    std::vector<std::string> commands;
    int heartsLost = 0;
    int saves = 0;
};

// Wires up by hand the parts of the game a lesson needs. SetUp goes from resources to strings and
// fonts, then player and pack, then the windows and the tutorial manager, and last the puzzle,
// which points to all of them; TearDown starts with the puzzle for the same reason.
class TutorialLessonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        // Has to come before the groups are mounted, since they are mounted into this repository.
        engine.UseRepositoryAt(KAV_BUILD_RESOURCES_DIR "/");
        for (const char* group : kGroups)
            MountResourceGroup(group);
        // Each document taken from the repository is released again as soon as its contents are
        // loaded.
        pugi::xml_document* table = g_resources->GetXmlByName("data/en strings.xml");
        ASSERT_NE(table, nullptr);
        strings.Load(*table);
        g_resources->ReleaseXml(table);
        ASSERT_TRUE(fonts.Load("data/share/font fonts.xml"));
        pugi::xml_document* gameplayFile =
            g_resources->GetXmlByName("data/share/main/other gameplay.xml");
        ASSERT_NE(gameplayFile, nullptr);
        files.LoadXml(gameplayFile->document_element());
        g_resources->ReleaseXml(gameplayFile);
        edition.SetText("inapp", "");
        edition.SetBool("pack_logic_stars", true);

        auto player = std::make_unique<gcPlayer>();
        player->SetItemCount("error", 3);
        player->SetItemCount("hint_start", 0);
        // The player list takes ownership; the player it hands back is selected as the current
        // one, which the game's statistics go to.
        ASSERT_TRUE(players.SelectPlayer(*players.AddPlayer(std::move(player))));
        auto pack = std::make_unique<KCPack>();
        // The pack's name is the first half of every level name: StartLesson asks for
        // "tutorial01.001".
        ASSERT_TRUE(pack->Load("tutorial01", &strings, KCPackManager::kTutorialList, "pack.xml",
                               KAV_BUILD_RESOURCES_DIR "/"));
        packs.AddPack(std::move(pack), KCPackManager::kTutorialList);

        // The callback carries an integer and a plain function, so the lambda cannot capture; the
        // address of the report list travels as the integer and is cast back. TearDown destroys
        // the windows while that list still exists.
        windows.reportCallback.Set(reinterpret_cast<intptr_t>(&reports),
                                   [](intptr_t list, std::string report) {
                                       reinterpret_cast<std::vector<std::string>*>(list)->push_back(
                                           std::move(report));
                                   });
        gcScreenServices shared;
        shared.dispatcher = &dispatcher;
        shared.strings = &strings;
        shared.packs = &packs;
        shared.players = &players;
        shared.windows = &windows;
        game.SetServices(shared);
        SetScreenHost(&game);
        game.SetWindowManager(&windows);
        // Needs the pack added and the services set, because the step windows are made from the
        // lessons found in it. The suffix picks this edition's steps.
        game.manager.Build(packs, windows, "_desktop");

        gcGameplayServices services;
        services.dispatcher = &dispatcher;
        services.strings = &strings;
        services.fonts = &fonts;
        services.packs = &packs;
        services.players = &players;
        services.windows = &windows;
        services.gameplayFiles = &files;
        services.edition = &edition;
        services.host = &game;
        gameplay = std::make_unique<gcGameplay>(services);
        ASSERT_TRUE(gameplay->LoadSettings());
        gameplay->LoadEffects();
        ASSERT_TRUE(gameplay->LoadControls());
        // Linked only once everything has loaded, so commands sent during loading do not reach a
        // half-built puzzle.
        game.gameplay = gameplay.get();
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion stopped SetUp early, and then there may be no
        // puzzle yet.
        if (gameplay) {
            gameplay->Hide();
            gameplay->ClearLevel();
        }
        // Goes before the windows, the manager and the fonts it was given pointers to.
        gameplay.reset();
        windows.DestroyAllWindows();
        game.manager.Clear();
        // The host is a global pointer to a member of this fixture and must not outlive it.
        SetScreenHost(nullptr);
        fonts.ReleaseTextures();
    }

    // As the game starts a lesson: the level, then its step 0.
    void StartLesson(const std::string& stem)
    {
        const std::string name = "tutorial01." + stem;
        packs.SelectLevel(name);
        // SelectLevel sets the current pack and level that the path is read from, so it has to
        // come first.
        ASSERT_TRUE(gameplay->LoadLevel(packs.currentPack->currentLevel->GetText("path")));
        gameplay->Show();
        game.manager.ShowStep(name, 0);
        // Lets the first step open, then forgets the reports about it. StepsOpened therefore
        // begins with a lesson's second step.
        Frames(5);
        reports.clear();
    }
    void Frame()
    {
        // A fixed step makes the timing the same on any machine: 20 frames always add up to 1.0.
        // Events are dispatched last, so what the updates queue is handled within the same frame.
        g_frameDelta = 0.05f;
        (void)gameplay->Update();
        windows.Update();
        dispatcher.DispatchQueued();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // A player's drag from one cell to another with the tool, run until it has opened; false
    // when the board does not let the drag start.
    bool Drag(KS_INT_PAIR from, KS_INT_PAIR to, int32_t tool = GEElement::FILLED)
    {
        gcProcess& board = gameplay->Board();
        // A blocked first cell ends the drag here, with nothing selected and no frames run.
        if (!board.StartSelection(tool, from, false))
            return false;
        (void)board.ExtendSelection(tool, to, false);
        // Tells whether the board accepted the move, not whether it lasted. A move the step takes
        // back within the following frames still returns true, so tests look at the cells as well.
        const bool committed = board.CommitSelection(tool, false);
        Frames(20);
        return committed;
    }
    [[nodiscard]] bool IsOpenCell(int32_t column, int32_t row) const
    {
        // No cell at that position counts as closed.
        const gcElement* cell = gameplay->Board().CellAt(column, row);
        return cell && cell->opened;
    }
    [[nodiscard]] std::vector<bool> OpenCells() const
    {
        // 25 flags row by row, so column 3 of row 1 is at 1 * 5 + 3 = 8. Two snapshots can be
        // compared to see whether a move left any trace. The lessons' boards are 5 by 5.
        std::vector<bool> open;
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t column = 0; column < 5; ++column)
                open.push_back(IsOpenCell(column, row));
        return open;
    }
    [[nodiscard]] std::string CurrentStepName() const
    {
        const gcWindow_TutorialStep* step = game.manager.CurrentStepWindow();
        // An empty name means that no step is showing, which the waiting loops and the hurried
        // player's checks can compare like any other name.
        return step ? step->GetName() : std::string();
    }
    void PressNext()
    {
        // The manager only hands out a const window, but pressing its button changes it.
        auto* step = const_cast<gcWindow_TutorialStep*>(game.manager.CurrentStepWindow());
        ASSERT_NE(step, nullptr);
        step->OnButton(4);
        Frames(10);
    }
    // Every filled cell still closed, one move each.
    void FillTheRest()
    {
        // Asks each cell afresh, since an earlier move may have opened it. Cells that are empty in
        // the solution are left alone; lessons 001 and 003 are won without crossing them.
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t column = 0; column < 5; ++column) {
                const gcElement* cell = gameplay->Board().CellAt(column, row);
                if (cell && cell->IsFilled() && !cell->opened)
                    EXPECT_TRUE(Drag({column, row}, {column, row})) << column << " " << row;
            }
    }
    [[nodiscard]] bool SweepRuns()
    {
        // The line effect on the board marks the win. An empty slot is harmless, because a
        // dynamic_cast of null gives null.
        KC_BOT_LIST& effects = gameplay->Board().Effects();
        for (size_t i = 0; i < effects.GetSlotCount(); ++i)
            if (dynamic_cast<gcBot_ElementsEffect_Line*>(effects.At(i)))
                return true;
        return false;
    }
    // Waits out the win: the sweep, the win sound, the finish window's turn (event 6).
    void AwaitTheFinish()
    {
        // Gives up after 200 frames, 10.0 of frame time, without failing; the caller has to check
        // that the step is really gone.
        for (int i = 0; i < 200 && game.manager.CurrentStepWindow(); ++i)
            Frame();
    }
    [[nodiscard]] std::vector<std::string> StepsOpened() const
    {
        // The report "open.Tutorial_001_02" becomes "Tutorial_001_02" by dropping the five
        // characters of "open.".
        std::vector<std::string> opened;
        for (const std::string& report : reports)
            if (report.rfind("open.Tutorial_", 0) == 0)
                opened.push_back(report.substr(5));
        return opened;
    }
    void ExpectWonWithThreeStars(const std::string& stem)
    {
        EXPECT_TRUE(gameplay->IsFinished());
        // Wrong moves that a step took back must not count as errors or cost a heart, otherwise
        // three stars would be out of reach.
        EXPECT_EQ(gameplay->Errors(), 0);
        EXPECT_EQ(game.heartsLost, 0);
        EXPECT_EQ(packs.currentPack->FindLevel("tutorial01." + stem).GetInt("stars"), 3);
        EXPECT_EQ(game.manager.CurrentStepWindow(), nullptr);
        // One undo for each move the test expected to be taken back: a missing one and a surplus
        // one both fail.
        EXPECT_EQ(std::count(game.commands.begin(), game.commands.end(),
                             "gameplay::process::undo"),
                  undosExpected);
    }

    // Declared first and so destroyed last, after everything that was loaded on it.
    testing::NullEngine engine;
    KCEventDispatcher dispatcher;
    KCStringTable strings;
    KCFontManager fonts;
    KCPropertyMap files;
    KCPropertyMap edition;
    KCPackManager packs;
    KCPlayerManager players;
    // Takes the address of the string table, which has to be declared before it.
    KCWindowManager windows{&strings};
    LessonGame game;
    std::unique_ptr<gcGameplay> gameplay;
    std::vector<std::string> reports;
    // Raised by a test right after each move it expects the lesson to take back.
    int undosExpected = 0;
};

TEST_F(TutorialLessonsTest, EveryLessonHasItsStepsOfThisEdition)
{
    // The names are compared in order, as ShowNextTutorialStep simply adds one to the current
    // position.
    EXPECT_EQ(game.manager.StepsOf("tutorial01.001"),
              (gcTutorialManager::Names{"Tutorial_001_01", "Tutorial_001_02", "Tutorial_001_03"}));
    EXPECT_EQ(game.manager.StepsOf("tutorial01.002"),
              (gcTutorialManager::Names{"Tutorial_002_01", "Tutorial_002_02", "Tutorial_002_03"}));
    EXPECT_EQ(game.manager.StepsOf("tutorial01.003"),
              (gcTutorialManager::Names{"Tutorial_003_01", "Tutorial_003_02", "Tutorial_003_03",
                                        "Tutorial_003_04"}));
    for (const auto& [lesson, steps] : game.manager.GetSteps())
        for (const std::string& name : steps) {
            const KCWindow* step = windows.FindWindow(name);
            ASSERT_NE(step, nullptr) << name;
            EXPECT_EQ(step->GetLayer(), 40u) << name;
            // A step stays open while the player moves on the board, so it must not be modal.
            EXPECT_FALSE(step->IsModal()) << name;
            EXPECT_EQ(step->GetShowType(), KCWindow::kShowFade) << name;
            EXPECT_EQ(step->GetHideType(), KCWindow::kShowMomental) << name;
        }
}

TEST_F(TutorialLessonsTest, ThePlusIsFilledRowThenColumn)
{
    StartLesson("001");
    EXPECT_EQ(CurrentStepName(), "Tutorial_001_01");
    EXPECT_FALSE(Drag({0, 2}, {4, 2})); // the board waits for the clues to be read
    PressNext();
    EXPECT_EQ(CurrentStepName(), "Tutorial_001_02");
    // Only the row's cells are free.
    EXPECT_FALSE(Drag({2, 0}, {2, 1}));
    // Row 2 has to be filled completely before the next step shows.
    EXPECT_TRUE(Drag({0, 2}, {4, 2}));
    EXPECT_EQ(CurrentStepName(), "Tutorial_001_03");
    // The column's middle cell is open already from the row, so the two ends are filled by
    // separate drags, and the second one wins the lesson.
    EXPECT_TRUE(Drag({2, 0}, {2, 1}));
    EXPECT_TRUE(Drag({2, 3}, {2, 4}));
    // Has to be asked before waiting for the finish, by which time the effect may be over.
    EXPECT_TRUE(SweepRuns());
    AwaitTheFinish();
    EXPECT_EQ(StepsOpened(), (std::vector<std::string>{"Tutorial_001_02", "Tutorial_001_03"}));
    ExpectWonWithThreeStars("001");
}

TEST_F(TutorialLessonsTest, TheFrameIsFilledThenCrossedThenFinished)
{
    StartLesson("002");
    EXPECT_EQ(CurrentStepName(), "Tutorial_002_01");
    // Filling the top row alone does not move the lesson on; the next step comes with the bottom
    // row.
    EXPECT_TRUE(Drag({0, 0}, {4, 0}));
    EXPECT_TRUE(Drag({0, 4}, {4, 4}));
    EXPECT_EQ(CurrentStepName(), "Tutorial_002_02");
    // Crosses the nine inner cells, one row at a time.
    for (int32_t row = 1; row <= 3; ++row)
        EXPECT_TRUE(Drag({1, row}, {3, row}, GEElement::EMPTY));
    EXPECT_EQ(CurrentStepName(), "Tutorial_002_03");
    // A wrong move is taken back; the rest is the player's.
    EXPECT_TRUE(Drag({0, 1}, {0, 1}, GEElement::EMPTY));
    EXPECT_FALSE(IsOpenCell(0, 1));
    ++undosExpected;
    FillTheRest();
    EXPECT_TRUE(SweepRuns());
    AwaitTheFinish();
    EXPECT_EQ(StepsOpened(), (std::vector<std::string>{"Tutorial_002_02", "Tutorial_002_03"}));
    ExpectWonWithThreeStars("002");
}

TEST_F(TutorialLessonsTest, TheStairsShowAScriptedFillAResetAndAHint)
{
    StartLesson("003");
    EXPECT_EQ(CurrentStepName(), "Tutorial_003_01");
    // Long enough for the script to open all five cells before Next is pressed; the hurried test
    // covers pressing it sooner.
    Frames(60); // the scripted fill of the bottom row
    for (int32_t column = 0; column < 5; ++column)
        EXPECT_TRUE(IsOpenCell(column, 4)) << column;
    PressNext();
    EXPECT_EQ(CurrentStepName(), "Tutorial_003_02");

    // A move is not what this step asks for; dropping the selection is.
    EXPECT_TRUE(Drag({0, 3}, {3, 3}));
    EXPECT_FALSE(IsOpenCell(0, 3));
    ++undosExpected;
    gcProcess& board = gameplay->Board();
    // Selected by hand because Drag would commit. Dropping the selection opens no cell, but it is
    // the action this step waits for.
    ASSERT_TRUE(board.StartSelection(GEElement::FILLED, {0, 3}, false));
    (void)board.ExtendSelection(GEElement::FILLED, {2, 3}, false);
    EXPECT_TRUE(board.ResetSelection(false));
    Frames(10);
    EXPECT_EQ(CurrentStepName(), "Tutorial_003_03");

    // Taken before the hint starts, so that the cell it opens shows as a gain.
    const float before = board.GetProgress();
    gameplay->StartHint();
    // The hint takes some frames to land. The limit keeps a hint that never does from hanging the
    // test, and the name check after the loop reports it.
    for (int i = 0; i < 100 && CurrentStepName() == "Tutorial_003_03"; ++i)
        Frame();
    EXPECT_EQ(CurrentStepName(), "Tutorial_003_04");
    // Gives the new step time to take the cell back, if it were going to.
    Frames(20);
    EXPECT_GT(board.GetProgress(), before); // the hint's cell stayed open
    FillTheRest();
    EXPECT_TRUE(SweepRuns());
    AwaitTheFinish();
    EXPECT_EQ(StepsOpened(), (std::vector<std::string>{"Tutorial_003_02", "Tutorial_003_03",
                                                       "Tutorial_003_04"}));
    ExpectWonWithThreeStars("003");
}

// What a hurried player tries on each shipped lesson, in order, with the proper moves that
// lead on between them: whole lines, a line from a free cell across blocked ones, the step's
// cells and one more, the wrong tool. A move that does not stand leaves the board as it was.
struct HurriedMove {
    // Must equal stepAfter of the move before, since the moves of a lesson are played one after
    // another on the same board.
    const char* stepBefore;
    KS_INT_PAIR from;
    KS_INT_PAIR to;
    // Has no effect when the move is kNext.
    int32_t tool;
    // Whether the board still differs once the drag and its frames are over. It is not checked
    // when false on a kNext row, as the script may open cells meanwhile.
    bool stands;
    const char* stepAfter; // empty: the lesson is over
};

// Lies off the board, so no real drag can begin there; the test looks only at the first number of
// `from`.
constexpr KS_INT_PAIR kNext{-1, -1}; // the step's "Next" instead of a drag
constexpr int32_t kSquare = GEElement::FILLED;
constexpr int32_t kCross = GEElement::EMPTY;

struct HurriedLesson {
    const char* stem;
    std::vector<HurriedMove> moves;
};

// Refused moves stand between the proper ones so that each is tried in every state where it could
// do harm. In lesson 001, the whole column (2,0) to (2,4) is refused while the row is asked for,
// then accepted as the last move, although its middle cell is already open. Lesson 003 stops at
// its second step and is not played to a win.
const HurriedLesson kHurriedLessons[] = {
    {"001",
     {{"Tutorial_001_01", {0, 2}, {4, 2}, kSquare, false, "Tutorial_001_01"},
      {"Tutorial_001_01", kNext, kNext, kSquare, false, "Tutorial_001_02"},
      {"Tutorial_001_02", {2, 0}, {2, 4}, kSquare, false, "Tutorial_001_02"},
      {"Tutorial_001_02", {0, 0}, {4, 4}, kSquare, false, "Tutorial_001_02"},
      {"Tutorial_001_02", {0, 2}, {4, 2}, kCross, false, "Tutorial_001_02"},
      {"Tutorial_001_02", {0, 2}, {4, 2}, kSquare, true, "Tutorial_001_03"},
      {"Tutorial_001_03", {2, 0}, {2, 4}, kCross, false, "Tutorial_001_03"},
      {"Tutorial_001_03", {0, 0}, {4, 0}, kSquare, false, "Tutorial_001_03"},
      {"Tutorial_001_03", {2, 0}, {2, 4}, kSquare, true, ""}}},
    {"002",
     {{"Tutorial_002_01", {0, 0}, {0, 4}, kSquare, false, "Tutorial_002_01"},
      {"Tutorial_002_01", {0, 0}, {4, 0}, kSquare, true, "Tutorial_002_01"},
      {"Tutorial_002_01", {4, 0}, {4, 4}, kSquare, false, "Tutorial_002_01"},
      {"Tutorial_002_01", {0, 4}, {0, 0}, kSquare, false, "Tutorial_002_01"},
      {"Tutorial_002_01", {0, 4}, {4, 4}, kSquare, true, "Tutorial_002_02"},
      {"Tutorial_002_02", {0, 1}, {4, 1}, kCross, false, "Tutorial_002_02"},
      {"Tutorial_002_02", {1, 1}, {1, 3}, kSquare, false, "Tutorial_002_02"},
      {"Tutorial_002_02", {1, 1}, {3, 1}, kCross, true, "Tutorial_002_02"},
      {"Tutorial_002_02", {1, 2}, {3, 2}, kCross, true, "Tutorial_002_02"},
      {"Tutorial_002_02", {1, 3}, {3, 3}, kCross, true, "Tutorial_002_03"},
      {"Tutorial_002_03", {0, 1}, {0, 3}, kCross, false, "Tutorial_002_03"},
      {"Tutorial_002_03", {0, 0}, {0, 4}, kSquare, true, "Tutorial_002_03"},
      {"Tutorial_002_03", {4, 0}, {4, 4}, kSquare, true, ""}}},
    {"003",
     // Next at once: the scripted fill of the bottom row still belongs to the first step.
     {{"Tutorial_003_01", kNext, kNext, kSquare, false, "Tutorial_003_02"},
      {"Tutorial_003_02", {0, 3}, {4, 3}, kSquare, false, "Tutorial_003_02"},
      {"Tutorial_003_02", {0, 3}, {3, 3}, kSquare, false, "Tutorial_003_02"},
      {"Tutorial_003_02", {0, 0}, {0, 3}, kSquare, false, "Tutorial_003_02"},
      {"Tutorial_003_02", {4, 0}, {4, 3}, kCross, false, "Tutorial_003_02"}}},
};

// Each shipped lesson on a fresh game of its own.
class TutorialHurriedTest : public TutorialLessonsTest,
                            public ::testing::WithParamInterface<HurriedLesson> {};

// Plays one lesson's table move by move, comparing the step and the open cells before and after
// each. Any move short of the last must leave the lesson unfinished.
TEST_P(TutorialHurriedTest, AHurriedPlayerWinsNoLessonEarlyAndKeepsNoCellAStepDidNotAskFor)
{
    const HurriedLesson& lesson = GetParam();
    {
        StartLesson(lesson.stem);
        for (const HurriedMove& move : lesson.moves) {
            const std::string what = std::string(lesson.stem) + " " + move.stepBefore + " " +
                                     std::to_string(move.from.first) + "," +
                                     std::to_string(move.from.second) + " to " +
                                     std::to_string(move.to.first) + "," +
                                     std::to_string(move.to.second);
            // Stops at the first wrong step, because the later moves only make sense from the
            // expected one.
            ASSERT_EQ(CurrentStepName(), move.stepBefore) << what;
            const std::vector<bool> before = OpenCells();
            const bool next = move.from.first == kNext.first;
            if (next) {
                PressNext();
                // PressNext runs ten frames, which is not enough when a scripted fill has to end
                // first, so this waits up to 100 more for the step to change.
                for (int i = 0; i < 100 && CurrentStepName() == move.stepBefore; ++i)
                    Frame();
            } else {
                (void)Drag(move.from, move.to, move.tool);
            }
            // A refused drag must leave all 25 cells as they were, whether the board rejected it
            // at once or the step undid it.
            if (!move.stands && !next)
                EXPECT_EQ(OpenCells(), before) << what;
            // At least one cell must have stayed open, or the move was silently lost.
            if (move.stands)
                EXPECT_NE(OpenCells(), before) << what;
            if (*move.stepAfter != '\0') {
                EXPECT_EQ(CurrentStepName(), move.stepAfter) << what;
                // The step name alone would not reveal a board that was completed too soon, so
                // progress and the finished flag are checked too.
                EXPECT_LT(gameplay->Board().GetProgress(), 1.0f) << what;
                EXPECT_FALSE(gameplay->IsFinished()) << what;
            }
        }
        // Returns here because the table leaves this lesson in the middle, so there is no finish
        // to wait for.
        if (std::string(lesson.stem) == "003") {
            // The fill landed in its own step: the row the lesson explains stays filled.
            for (int32_t column = 0; column < 5; ++column)
                EXPECT_TRUE(IsOpenCell(column, 4)) << column;
            return;
        }
        AwaitTheFinish();
        EXPECT_TRUE(gameplay->IsFinished()) << lesson.stem;
        EXPECT_EQ(game.manager.CurrentStepWindow(), nullptr) << lesson.stem;
    }
}

// Makes one test of each lesson, each with a new fixture, so nothing carries over between them.
INSTANTIATE_TEST_SUITE_P(ShippedLessons, TutorialHurriedTest, ::testing::ValuesIn(kHurriedLessons),
                         [](const ::testing::TestParamInfo<HurriedLesson>& info) {
                             // Gives names such as Lesson001. googletest accepts only letters,
                             // digits and underscores here, and each name must be unique.
                             return std::string("Lesson") + info.param.stem;
                         });

TEST_F(TutorialLessonsTest, MovesTheLessonTakesBackEarnNothing)
{
    gcPlayer* player = game.CurrentPlayer();
    ASSERT_NE(player, nullptr);
    // Read before the lesson so that the final check holds for any starting balance.
    const int32_t moneyBefore = player->GetStatistic("money");
    StartLesson("003");
    Frames(60); // the scripted fill of the bottom row
    PressNext();
    ASSERT_EQ(CurrentStepName(), "Tutorial_003_02");
    const int32_t earnedByTheFill = gameplay->MoneyEarned();
    // One coin for each of the bottom row's five cells, although the script filled them and not
    // the player.
    EXPECT_EQ(earnedByTheFill, 5);
    // Each try covers four cells, so paying for them every time would add 25 * 4 = 100 coins.
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(Drag({0, 3}, {3, 3}));
    EXPECT_FALSE(IsOpenCell(0, 3));
    EXPECT_EQ(gameplay->MoneyEarned(), earnedByTheFill);
    // The ambient keeps an amount of its own, which has to follow when a move is taken back.
    EXPECT_EQ(gameplay->Ambient().Money(), earnedByTheFill);

    gcProcess& board = gameplay->Board();
    // The same way through the reset and hint steps as in the lesson test; without it the lesson
    // could not be finished and the total could not be checked.
    ASSERT_TRUE(board.StartSelection(GEElement::FILLED, {0, 3}, false));
    (void)board.ExtendSelection(GEElement::FILLED, {2, 3}, false);
    EXPECT_TRUE(board.ResetSelection(false));
    Frames(10);
    gameplay->StartHint();
    for (int i = 0; i < 100 && CurrentStepName() == "Tutorial_003_03"; ++i)
        Frame();
    ASSERT_EQ(CurrentStepName(), "Tutorial_003_04");
    FillTheRest();
    AwaitTheFinish();
    // The totals below are only final once the lesson is won.
    ASSERT_TRUE(gameplay->IsFinished());
    // Every filled cell of the stairs paid once, whatever was taken back on the way.
    EXPECT_EQ(gameplay->MoneyEarned(), 15);
    // The 15 coins, 5 + 4 + 3 + 2 + 1 for the rows of the stairs, must also arrive in the player's
    // own balance, once.
    EXPECT_EQ(player->GetStatistic("money"), moneyBefore + 15);
}

} // namespace
} // namespace KAV
