#pragma once
// The engine's base screen size and its result codes, named once. The same negative numbers
// mean different things by context, so each context has its own names.

#include <cstdint>

namespace KAV {

// Every layout is made for this size; other window sizes scale or letterbox it.
inline constexpr int kBaseWidth = 1024;
inline constexpr int kBaseHeight = 768;

// Engine calls: start-up, hooks, frames, threads.
inline constexpr int kResultOk = 1;
inline constexpr int kResultNoHook = -108;      // no hook installed
inline constexpr int kResultNotRunning = -109;  // not running, or stop this pass
inline constexpr int kResultDeviceReset = -110; // the device was reset
inline constexpr int kResultStartFailed = -112; // start-up failed
inline constexpr int kResultFinished = -113;    // finished, or a thread terminated

// Resource loads.
inline constexpr int32_t kLoadOk = 1;
inline constexpr int32_t kLoadNothing = -1;          // nothing to load
inline constexpr int32_t kLoadOpenFailed = -108;     // the file or archive entry cannot be opened
inline constexpr int32_t kLoadReadFailed = -109;     // short read, bad packed data, wrong size
inline constexpr int32_t kLoadGroupUnchanged = -110; // mounted already with the same files

// Process exit codes of the entry hook (Linux sees them modulo 256).
inline constexpr int kExitNormal = 100500;
inline constexpr int kExitInitFailed = -100500;
inline constexpr int kExitFatalLoadError = -1;
// The display went away (its connection broke, or it left a request to end unanswered): the
// game saved what it could and ended at once, without the teardown that would wait on it.
inline constexpr int kExitDisplayLost = 69;

} // namespace KAV
