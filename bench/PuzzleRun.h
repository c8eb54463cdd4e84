#pragma once
// The puzzle screen's frame cost: a level played by script on the null backend.

#include <string>

namespace KAV::bench {

// Plays the level (a resource name such as "pack06 001.xml") for `frames` frames (1000 by
// hand), opening its rows in the first three quarters of them, and prints the update and
// draw time per frame and the draw calls and texture changes. Returns 0, or 1 when a goal
// was missed or the level could not be played.
int RunPuzzle(const std::string& levelName, int frames);

} // namespace KAV::bench
