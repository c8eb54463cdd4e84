#pragma once
// The game's side of the engine's hook table.

#include <cstdint>

namespace KAV {

// The entry function: installs the game's hooks, starts the engine and runs the loop.
// 100500 after a normal run, -100500 when start-up failed.
int AppMain(intptr_t);

int AppOnInit(intptr_t);
int AppOnFrame(intptr_t);
int AppOnButtonDown(intptr_t code);
int AppOnButtonUp(intptr_t code);
int AppOnMouseMove(intptr_t);
int AppOnShutdown(intptr_t);
int AppOnQuitRequest(intptr_t);
int AppOnDeactivate(intptr_t);
int AppOnActivate(intptr_t);

} // namespace KAV
