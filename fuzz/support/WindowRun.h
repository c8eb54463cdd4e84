#pragma once
// The run the window targets give a loaded window, with no game behind it.

#include <cstdint>

namespace KAV {
class KCWindow;
}

namespace KAV::fuzz {

// Shows the window, runs it for a few frames, refreshes it, moves the mouse over it, clicks
// every widget id from 0 to lastClickedId (none when negative), hides it and runs it for a
// few frames more.
void RunWindow(KCWindow& window, int32_t lastClickedId = -1);

} // namespace KAV::fuzz
