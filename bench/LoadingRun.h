#pragma once
// The loader's work: the game object's set-up on the loader thread while the main thread
// keeps drawing the loading screen, on the null backend with the build's data.

namespace KAV::bench {

// Five loads; prints the median time from the start to progress 100 (goal under 0.4 s, so
// the splash hides it) and the longest main-thread frame meanwhile (goal under 33 ms, so the
// spinner never stalls). Returns 0, or 1 when a goal was missed or the data did not load.
int RunLoading();

} // namespace KAV::bench
