// The game's calls into the tutorial manager.

#include "game/screens/gcPlayer.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"
#include "game/shell/gcTutorialManager.h"

namespace KAV {

namespace {

// The player's statistic that remembers the answer, so the question comes once.
constexpr const char* kTutorialDeclined = "tutorial_declined";

} // namespace

// Init's step: one step window per file of each lesson, of this edition's variant.
void gcGame::BuildTutorial()
{
    gcTutorialManager::Instance().Build(m_services.packManager, m_services.windowManager,
                                        EditionText("tutorial_postfix"));
}

// StartLevel's step for a level of a tutorial pack: the first step of the tutorial the level
// names.
void gcGame::StartTutorialLevel()
{
    ShowTutorialStep(0);
}

// StartLevel's step for a lesson (step 0 of the level's own tutorial) and the puzzle's
// restart (step 0 of the lesson under way).
void gcGame::ShowTutorialStep(int32_t step)
{
    gcTutorialManager& tutorial = gcTutorialManager::Instance();
    const KCPack* pack = m_services.packManager.currentPack;
    const KCLevel* level = pack ? pack->currentLevel : nullptr;
    const std::string name =
        step == 0 && CurrentPackIsTutorial() && level ? level->GetText("name")
                                                      : tutorial.CurrentTutorial();
    tutorial.ShowStep(name, step);
}

void gcGame::ShowNextTutorialStep()
{
    gcTutorialManager& tutorial = gcTutorialManager::Instance();
    tutorial.ShowStep(tutorial.CurrentTutorial(), tutorial.CurrentStep() + 1);
}

void gcGame::CloseTutorial()
{
    gcTutorialManager::Instance().CloseTutorial();
}

void gcGame::DeclineTutorial()
{
    if (gcPlayer* player = CurrentPlayer())
        player->statistic.SetInt(kTutorialDeclined, 1);
}

bool gcGame::HasDeclinedTutorial() const
{
    const gcPlayer* player = CurrentPlayer();
    return player && player->GetStatistic(kTutorialDeclined) != 0;
}

} // namespace KAV
