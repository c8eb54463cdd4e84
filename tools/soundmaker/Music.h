#pragma once
// The game's music: calm loops of pentatonic arpeggios over a soft pad and a quiet bass,
// composed from a plan and a seed, so the same plan always gives the same piece.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/soundmaker/Signal.h"

namespace KAV::soundmaker {

struct LoopPlan {
    uint32_t seed = 1;
    double bpm = 80.0;
    int bars = 16; // four beats each
    // One chord a bar, in turn: the pad's three notes and the bass under them (MIDI numbers).
    // The last chord leads back to the first, so the end of the loop runs into its start.
    std::vector<std::array<int, 3>> chords;
    std::vector<int> bass;
    // The notes the arpeggio walks over, rising (MIDI numbers).
    std::vector<int> scale;
};

// The loop in stereo, starting from silence and dying away to silence on its last frame.
Signal ComposeLoop(const LoopPlan& plan);

// The three pieces of the game.
LoopPlan MorningPlan(); // C major, unhurried
LoopPlan RiverPlan();   // D major, slower still
LoopPlan EveningPlan(); // A minor, the slowest

} // namespace KAV::soundmaker
