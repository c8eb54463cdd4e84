#pragma once
// The voices the sounds are made of: tones built from partials under an envelope, filtered
// noise, and an echo. Everything is computed from its arguments and a seed, so the same
// call always adds the same samples.

#include <cstdint>
#include <span>

#include "tools/soundmaker/Signal.h"

namespace KAV::soundmaker {

// One sine of a tone: its frequency as a multiple of the note's, its level, and how much
// faster than the note it dies away (higher partials of struck things fade first).
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double decayRate = 1.0;
};

// A note: when and how long (seconds), its pitch and level, its envelope and place.
struct Note {
    double start = 0.0;
    double length = 0.1;
    double hz = 440.0;
    double glideToHz = 0.0; // > 0: the pitch moves there, evenly in pitch, over the note
    double gain = 1.0;
    double attack = 0.005;  // seconds of rise from silence
    double decay = 1.0e9;   // time constant of the fall after the attack, in seconds
    double release = 0.010; // seconds of fade to silence at the note's end
    double pan = 0.0;       // -1 left to 1 right
};

// Adds the note, sounding each partial with the note's envelope.
void AddTone(Signal& signal, const Note& note, std::span<const Partial> partials);

// A small fast generator of noise (xorshift), the same sequence for the same seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed != 0 ? seed : 0x9E3779B9u) {}
    // A uniform value in [-1, 1).
    double Next();
    // A uniform value in [0, 1).
    double NextUnit();
    // A whole number from 0 to count - 1.
    int NextIndex(int count);

private:
    uint32_t m_state;
};

// Noise through a band-pass filter whose centre moves (evenly in pitch) from `fromHz` to
// `toHz` over the note, shaped by the note's envelope.
struct NoiseBand {
    double fromHz = 1000.0;
    double toHz = 1000.0;
    double q = 1.0;
    uint32_t seed = 1;
};
void AddNoise(Signal& signal, const Note& note, const NoiseBand& band);

// A second-order low-pass over the whole signal, to take the edge off bright voices.
void LowPass(Signal& signal, double cutoffHz, double q);

// A soft echo: each channel's past fed back after `delaySeconds`, the left and right
// echoes crossing over so the tail widens.
void AddEcho(Signal& signal, double delaySeconds, double feedback, double mix);

// The frequency of a MIDI note number (69 is A 440 Hz).
double MidiHz(double note);

} // namespace KAV::soundmaker
