/*
 * Sets up a complete puzzle screen for a test and gives it short helpers to play with.
 * RecordingHost stands in for the shell: it keeps names, counters and statistics in public fields
 * that tests read, and in places set, to steer the gameplay. GameplayFixture writes the data
 * files, mounts them, loads the font, adds the pack and player and builds the gameplay last, since
 * it relies on all of these. After that a test loads a level, makes moves and runs frames, with
 * events delivered at the end of each frame.
 */
#pragma once
// Test support for the puzzle screen: the engine on the null platform, a repository over a
// temporary folder holding every gameplay file, one pack of two levels, one player, and a
// host that writes down what the gameplay asks of the shell.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/KCPlayerManager.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/gameplay/BoardFixture.h"
#include "tests/support/GameplayRig.h"

namespace KAV::testing {

// The font name "digits" has to match the one that the fixture's SetUp loads.
inline constexpr const char* kAmbientXml = R"(<ambient>
  <up_ear size="40"/><left_ear size="40"/>
  <highlight vertical="v" horisontal="h" shift="0 0"/>
  <error_panel pos="800 500" grid="5 2" interval="4 4" ping="0.5">
    <sprite><ANIMATION frames="1" fps="10"/></sprite>
    <sprite_lock><ANIMATION frames="1" fps="10"/></sprite_lock>
  </error_panel>
  <sunime fntName="digits" pos="900 480"/>
</ambient>)";

// The shell's side, written down.
class RecordingHost : public gcGameplayHost {
public:
    // Notes the name and opens nothing: the result is null unless the test added a confirm window
    // of that name beforehand.
    KCWindow* OpenWindow(const std::string& name) override
    {
        opened.push_back(name);
        return FindWindow(name);
    }
    KCWindow* FindWindow(const std::string& name) const override
    {
        const auto found = confirms.find(name);
        return found == confirms.end() ? nullptr : found->second.get();
    }
    // Stays null even after OpenWindow, so the gameplay never finds a window open.
    KCWindow* FindOpenWindow(const std::string&) const override { return nullptr; }
    // The cast leaves a null from FindWindow as null, so an unknown name is harmless here.
    KCWindow_Confirm* FindConfirm(const std::string& name) const override
    {
        return dynamic_cast<KCWindow_Confirm*>(FindWindow(name));
    }
    // The request is noted, but the caller gets no window to work with.
    KCWindow* EnqueueWindow(const std::string& name) override
    {
        enqueued.push_back(name);
        return nullptr;
    }
    // A second result overwrites the first, so the fields describe the latest call.
    bool ShowLevelResult(const std::string& name, const gcLevelResult& result) override
    {
        resultWindow = name;
        lastResult = result;
        return true;
    }
    void ShowLevels() override { ++levelListShown; }
    void SaveGameState() override { ++saves; }
    void LoseHeart() override { ++heartsLost; }
    // LoseHeart counts in heartsLost and does not lower hearts; a test that wants the player out
    // of hearts sets hearts to 0 itself.
    bool HasHeartsLeft() const override { return hearts > 0; }
    // A key not seen before starts at 0, so adding 2 and then 3 reads back as 5.
    void AddStatistic(const std::string& key, int32_t amount) override
    {
        statistics[key] += static_cast<float>(amount);
    }
    // Writes 0 instead of removing the key, so level_time_min reads 0 after a reset and not its
    // starting 9999.
    void ResetStatistic(const std::string& key) override { statistics[key] = 0.0f; }
    float GetStatistic(const std::string& key) const override
    {
        const auto found = statistics.find(key);
        return found == statistics.end() ? 0.0f : found->second;
    }
    void SetStatistic(const std::string& key, float value) override { statistics[key] = value; }
    void CheckTrophy(const std::string& name, uint32_t value) override
    {
        trophiesChecked.emplace_back(name, value);
    }
    void CheckAchievements() override { ++achievementChecks; }
    void ShowTutorialStep(int32_t step) override { tutorialSteps.push_back(step); }
    // The -1 marks a "next" request among the numbered steps: step 3 followed by a next is
    // recorded as 3, -1.
    void ShowNextTutorialStep() override { tutorialSteps.push_back(-1); }
    void CloseTutorial() override { ++tutorialsClosed; }

    // Adding a name again destroys the earlier window, so references to it become invalid. Adding
    // other names is harmless, as each window has its own allocation.
    KCWindow_Confirm& AddConfirm(const std::string& name)
    {
        auto& window = confirms[name];
        window = std::make_unique<KCWindow_Confirm>();
        window->SetName(name);
        return *window;
    }

    std::map<std::string, std::unique_ptr<KCWindow_Confirm>> confirms;
    std::vector<std::string> opened;
    std::vector<std::string> enqueued;
    std::string resultWindow;
    gcLevelResult lastResult;
    // The one statistic with a value from the start; other keys read 0 until something writes
    // them.
    std::map<std::string, float> statistics{{"level_time_min", 9999.0f}};
    std::vector<int32_t> tutorialSteps;
    std::vector<std::pair<std::string, uint32_t>> trophiesChecked;
    int levelListShown = 0;
    int saves = 0;
    int heartsLost = 0;
    int hearts = 5;
    int tutorialsClosed = 0;
    int achievementChecks = 0;
};

class GameplayFixture : public ::testing::Test {
protected:
    // The order matters: files are written before the repository opens on the folder, and the
    // group is mounted before anything is read from it. The font, pack and player come before
    // BuildGameplay. An ASSERT that fails here leaves the later steps undone.
    void SetUp() override
    {
        // The null platform is expected to answer with exactly this code, so it is compared and
        // not merely checked for failure.
        ASSERT_EQ(engine.Start(), -108);
        WriteFiles();
        engine.UseRepositoryAt(root.Path());
        ASSERT_EQ(g_resources->LoadGroup("data"), kGroupMounted);
        pugi::xml_document fontList;
        fontList.load_string(
            "<fonts><font name='digits' texture='data font.ppm' xml='data font.xml'/></fonts>");
        ASSERT_TRUE(fonts.LoadFonts(fontList.document_element()));
        // Maps each entry name to its file, for example "settings" to "data settings.xml"; the
        // space stands where the folder separator is in data/settings.xml.
        for (const char* entry : {"settings", "effects", "ambient", "numbers", "check_mode",
                                  "hint_button", "pause_button", "reset_selection", "store_button"})
            files.SetText(entry, std::string("data ") + entry + ".xml");
        MakePack(KCPackManager::kPackList);
        KCPlayer& player = rig.AddPlayer(3);
        // Starts the player without hint_start items, so a test that needs some has to grant them.
        player.SetItemCount("hint_start", 0);
        player.music_volume = 0.8f;
        ASSERT_TRUE(rig.BuildGameplay());
    }
    // Destroys the gameplay while the engine, the host and the rest of the rig still exist.
    void TearDown() override { gameplay.reset(); }

    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect. Such an override runs before the group is mounted, and has to write these files too
    // or call this version.
    virtual void WriteFiles()
    {
        root.Write("data/numbers.xml", kNumbersXml);
        root.Write("data/settings.xml",
                   R"(<settings sunime_one="2" sunime_bonus="10" max_hints="4"/>)");
        // Times are short to keep tests brief: open_delay is 0, and end_level_time of 1.5 s passes
        // in 15 frames of 0.1 s.
        root.Write("data/effects.xml", R"(<effects>
  <animations>
    <a name="square"><ANIMATION frames="1" fps="10"/></a>
    <a name="cross"><ANIMATION frames="1" fps="10"/></a>
    <a name="end_level"><ANIMATION frames="1" fps="10"/></a>
    <a name="hint"><POS>900 700</POS><ANIMATION frames="1" fps="10"/></a>
    <a name="money"><ANIMATION frames="2" fps="10"/></a>
  </animations>
  <settings><param key="open_delay" value="0"/><param key="end_level_time" value="1.5"/></settings>
  <hint_fly speed="1000"/>
  <bonus_effect speed="1000" endpos="900 480"/>
</effects>)");
        root.Write("data/ambient.xml", kAmbientXml);
        root.Write("data/check_mode.xml", R"(<GUI><CHECKBOX ID="0" TEXTURE="t"/></GUI>)");
        root.Write("data/hint_button.xml", R"(<hint speed="0.5"><button_sprite/></hint>)");
        root.Write("data/pause_button.xml", R"(<p><BUTTON5 ID="1" TEXTURE="t"/></p>)");
        root.Write("data/reset_selection.xml",
                   R"(<r time="0.1"><sprite><ANIMATION/></sprite></r>)");
        root.Write("data/store_button.xml", R"(<s><BUTTON5 ID="1" TEXTURE="t"/></s>)");
        // Level 1 has nine filled cells and one empty cell at column 2 of the top row, while level
        // 2 has ten filled cells and no empty one.
        root.Write("data/level1.xml", LevelXml({"##.##", "#####"}, "5 5", "-2 -2"));
        root.Write("data/level2.xml", LevelXml({"#####", "#####"}, "5 5", "-2 -2"));
        root.Write("data/row.xml", LevelXml({"##########"}, "5 5", "-2 -2"));
        root.Write("data/tall.xml", LevelXml(std::vector<std::string>(101, "#"), "5 5", "-2 -2"));
        root.Write("data/widest.xml", LevelXml({std::string(100, '#')}, "5 5", "-2 -2"));
        // Well-formed XML with an empty gElements node, so the file parses but brings no cells.
        root.Write("data/broken.xml", "<level><settings/><gElements/></level>");
        root.Write("data/pause_bad.xml", "<p/>");
        // The font has a single glyph, character 48, which is the digit 0; its 4 by 8 box fits
        // inside the 16 by 16 texture.
        root.WriteTexture("data/font.ppm", 16, 16);
        root.Write("data/font.xml", "<font><info face='d'/><common lineHeight='10' base='8' "
                                    "scaleW='16' scaleH='16'/><chars><char id='48' x='0' y='0' "
                                    "width='4' height='8' xoffset='0' yoffset='0' "
                                    "xadvance='5'/></chars></font>");
    }

    // The grid's two items make the levels and the two file names are bound to them, so a further
    // level needs an entry in both lists.
    void MakePack(int32_t list)
    {
        auto pack = std::make_unique<KCPack>();
        pugi::xml_document grid;
        grid.load_string("<grid><item/><item/></grid>");
        pack->LoadLevelsFromNode(grid.document_element());
        pack->BindLevelFiles("data", {"level1.xml", "level2.xml"}, root.Path());
        // Has to be set before the pack is handed over, because the local pointer is empty after
        // the move.
        pack->levelsOpen = list;
        (void)rig.AddPack(std::move(pack), list);
    }

    // The path uses the same form as the file entries, with a space between folder and file name.
    bool Load(const std::string& path = "data level1.xml") { return gameplay->LoadLevel(path); }
    // One frame of dt seconds.
    void Frame(float dt = 0.1f)
    {
        // The frame time is a global that Update works from, so it is set first; the value remains
        // in place after the call.
        g_frameDelta = dt;
        (void)gameplay->Update();
        // Events queued during the update are delivered within the same frame, so a test can check
        // their effects as soon as Frame returns.
        dispatcher.DispatchQueued();
    }
    void Frames(int count, float dt = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
    // A move over a straight line of cells with the tool, run until it has opened.
    void Move(KS_INT_PAIR from, KS_INT_PAIR to, int32_t tool = GEElement::FILLED)
    {
        // The result of extending is dropped, so a move whose from and to are the same cell does
        // not fail on it. Starting and committing must succeed; a failed ASSERT leaves this method
        // but not the calling test. The three frames at the end give the cells 0.3 s to open.
        gcProcess& board = gameplay->Board();
        ASSERT_TRUE(board.StartSelection(tool, from, false));
        (void)board.ExtendSelection(tool, to, false);
        ASSERT_TRUE(board.CommitSelection(tool, false));
        Frames(3);
    }
    // Follows both pointers unchecked, so a current pack and a current level must be set before
    // the call.
    KCLevel& Level() const { return *packs.currentPack->currentLevel; }
    KCPlayer& Player() const { return *players.GetCurrentPlayer(); }

    NullEngine engine;
    TempRoot root;
    // Declared before the rig, which takes its address, and so destroyed after it.
    RecordingHost host;
    GameplayRig rig{&host};
    // This and the references below are names for members of the rig, not copies: resetting
    // gameplay here empties the rig's own pointer. They must stay declared after the rig.
    KCEventDispatcher& dispatcher = rig.dispatcher;
    KCPropertyMap& files = rig.files;
    KCPropertyMap& edition = rig.edition;
    KCPackManager& packs = rig.packs;
    KCPlayerManager& players = rig.players;
    KCFontManager& fonts = rig.fonts;
    gcGameplayServices& services = rig.services;
    std::unique_ptr<gcGameplay>& gameplay = rig.gameplay;
};

} // namespace KAV::testing
