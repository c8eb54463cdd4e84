// The game's calls into the tutorial. This build has no tutorial manager yet: the tutorial
// packs play as plain levels and these calls do nothing.

#include "game/shell/gcGame.h"

namespace KAV {

// Init's step: the tutorial manager is built over the packs and the window manager.
void gcGame::BuildTutorial()
{}

// StartLevel's step for a level of a tutorial pack: the first step of the tutorial the level
// names.
void gcGame::StartTutorialLevel()
{}

// The step commands of the tutorial's windows and the puzzle screen.
void gcGame::ShowTutorialStep(int32_t)
{}

void gcGame::ShowNextTutorialStep()
{}

void gcGame::CloseTutorial()
{}

} // namespace KAV
