#pragma once
// SIGTERM, SIGINT and SIGHUP ask the game to end, as closing its window does: the event pump
// hands the first one on as a close request, and the game saves and shuts down as usual.
// A game whose main thread waits on a display that no longer answers never reads it, so a
// watcher gives the request a few seconds and then takes the display as lost
// (KCDisplayLoss::End), which saves and ends the process.

#include <cstdint>

namespace KAV {

class KCQuitSignals {
public:
    // The time a request to end may go unanswered.
    static constexpr uint32_t kAnswerTimeMs = 3000;

    // Takes the three signals over from their default (once per process; SDL must be told
    // to leave them alone). False when the watcher could not start; the signals then keep
    // their default, which ends the process without a save.
    static bool Install();
    // True once for a request that came in since the last call.
    [[nodiscard]] static bool TakeRequest();
};

} // namespace KAV
