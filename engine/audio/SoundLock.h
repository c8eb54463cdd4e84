#pragma once
// The one lock of the engine: guards the sound streams against the sound thread.

#include <mutex>

namespace KAV {

extern std::recursive_mutex g_soundLock;

} // namespace KAV
