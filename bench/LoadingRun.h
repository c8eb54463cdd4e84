#pragma once
// The loader's work: the game object's set-up on the loader thread while the main thread
// keeps drawing the loading screen, on the null backend with the build's data.

namespace KAV::bench {

// `runs` loads (five by hand); prints the median time from the start to progress 100 (goal
// under 0.4 s, so the splash hides it), the longest main-thread frame meanwhile (goal under
// 33 ms, so the spinner never stalls) and the heap in use once loading is over. Returns 0,
// or 1 when a goal was missed or the data did not load.
int RunLoading(int runs);

} // namespace KAV::bench
