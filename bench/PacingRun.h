#pragma once
// The frame pacing run: the engine's real loop on the null backend with the real clock, both
// caps at 60 as the game sets them, for a number of seconds.

namespace KAV::bench {

// Prints passes per second, the spread of the intervals between draw passes and game time
// against wall time. Returns 0 when every goal was met, 1 otherwise.
int RunPacing(double seconds);

} // namespace KAV::bench
