#pragma once
// The game's side of the engine's hook table. The run has two phases: while the loading
// screen is up (phase 0) a worker on the loader thread initialises the game object; from
// the frame on which loading ends (phase 1) the game object receives every frame and input.

#include <cstdint>

namespace KAV {

class KC_LOADER;
class gcGame;
class gcLoaderScreen;

// 0 loading, 1 running.
extern int AppPhase;
// The one loading screen; null once it has handed over.
extern gcLoaderScreen* AppLoaderScreen;

// The entry function: installs the game's hooks, starts the engine and runs the loop.
// 100500 after a normal run, -100500 when start-up or loading failed.
int AppMain(intptr_t);
// The start of every run of the game, the game's own and the loading benchmark's: installs
// the game's hooks and starts the engine, whose start runs the init hook (AppOnInit) over
// the program's resource root; on success the clear colour is the game's. The init hook's
// result (1, or negative when start-up failed).
int AppStartEngine();

int AppOnInit(intptr_t);
int AppOnFrame(intptr_t);
int AppOnButtonDown(intptr_t code);
int AppOnButtonUp(intptr_t code);
int AppOnMouseMove(intptr_t);
int AppOnShutdown(intptr_t);
int AppOnQuitRequest(intptr_t);
int AppOnDeactivate(intptr_t);
int AppOnActivate(intptr_t);
// The display is gone and the process ends right after: a running game saves (1), as on a
// focus loss; while loading, or without a game, nothing is saved (0).
int AppOnDisplayLost(intptr_t);

// The loading screen's job on the loader thread: the game object's Init and preloading,
// then the window manager is handed over. 1, or -112 when a step failed.
int32_t LoaderWork(KC_LOADER* loader);
// From the loading screen to the first screen: cursor, windows refreshed, the title (or the
// pack list on touch platforms), the music and the window's caption.
void AppAfterLoad();
// The game object of the configuration's services; null once they are gone.
[[nodiscard]] gcGame* AppGame();
// True once a loading that failed has ended the run.
[[nodiscard]] bool AppLoadFailed();
// Back to the state before the init hook (for tests that run the hooks more than once).
void AppResetPhase();

} // namespace KAV
