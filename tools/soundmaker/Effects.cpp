#include "tools/soundmaker/Effects.h"

#include <array>

#include "tools/soundmaker/Voices.h"

namespace KAV::soundmaker {

namespace {

// The modes of a small wooden bar: far from harmonic, the upper ones short-lived.
constexpr std::array<Partial, 3> kWood{{{1.0, 1.0, 1.0}, {2.76, 0.35, 2.2}, {5.40, 0.12, 3.5}}};
// A glassy chime: a strong fundamental with quiet, quickly fading overtones.
constexpr std::array<Partial, 3> kChime{{{1.0, 1.0, 1.0}, {2.0, 0.22, 1.8}, {3.0, 0.07, 2.6}}};
// A bell: the inharmonic partials of a struck bell, the lowest ringing longest.
constexpr std::array<Partial, 5> kBell{
    {{1.0, 1.0, 1.0}, {2.0, 0.45, 1.4}, {2.76, 0.25, 2.0}, {5.40, 0.10, 3.0}, {8.93, 0.04, 4.0}}};
// Soft and round, close to a triangle wave.
constexpr std::array<Partial, 3> kSoft{{{1.0, 1.0, 1.0}, {3.0, 0.11, 1.3}, {5.0, 0.04, 1.6}}};
constexpr std::array<Partial, 2> kPure{{{1.0, 1.0, 1.0}, {2.0, 0.15, 2.0}}};

// A tap: a struck wooden tone with a breath of filtered noise on its front.
Signal Tap(double seconds, double hz, double decay, double noiseHz, uint32_t seed)
{
    Signal signal(kSoundRate, 1, seconds);
    AddTone(signal,
            {.length = seconds, .hz = hz, .attack = 0.001, .decay = decay, .release = 0.008},
            kWood);
    AddNoise(signal,
             {.length = seconds * 0.5,
              .gain = 0.9,
              .attack = 0.0005,
              .decay = decay * 0.4,
              .release = 0.004},
             {.fromHz = noiseHz, .toHz = noiseHz * 0.8, .q = 1.4, .seed = seed});
    FadeEdges(signal, 0.0005, 0.004);
    return signal;
}

// A swish: a gliding tone under a band of noise moving the same way.
Signal Swish(double seconds, double fromHz, double toHz, uint32_t seed)
{
    Signal signal(kSoundRate, 1, seconds);
    AddTone(signal,
            {.length = seconds,
             .hz = fromHz,
             .glideToHz = toHz,
             .attack = 0.015,
             .decay = seconds * 0.6,
             .release = seconds * 0.3},
            kPure);
    AddNoise(signal,
             {.length = seconds,
              .gain = 1.4,
              .attack = seconds * 0.3,
              .decay = seconds * 0.5,
              .release = seconds * 0.4},
             {.fromHz = fromHz * 2.0, .toHz = toHz * 2.0, .q = 1.2, .seed = seed});
    FadeEdges(signal, 0.002, 0.01);
    return signal;
}

} // namespace

Signal FullTileClick()
{
    return Tap(0.040, 520.0, 0.009, 1800.0, 11);
}

Signal EmptyTileClick()
{
    return Tap(0.030, 900.0, 0.006, 3200.0, 12);
}

Signal ErrorClick()
{
    constexpr double kSeconds = 0.150;
    Signal signal(kSoundRate, 1, kSeconds);
    // A buzz is the whole row of harmonics; the low-pass mutes it to a soft grumble.
    std::array<Partial, 10> buzz{};
    for (int n = 1; n <= 10; ++n)
        buzz[n - 1] = {static_cast<double>(n), 1.0 / n, 1.0};
    AddTone(signal,
            {.length = kSeconds, .hz = 98.0, .attack = 0.006, .decay = 0.25, .release = 0.06},
            buzz);
    // A second voice a little off pitch beats against the first, like a muffled rattle.
    AddTone(signal,
            {.length = kSeconds,
             .hz = 103.0,
             .gain = 0.5,
             .attack = 0.006,
             .decay = 0.2,
             .release = 0.06},
            buzz);
    LowPass(signal, 650.0, 0.7);
    FadeEdges(signal, 0.002, 0.01);
    return signal;
}

Signal HintChime()
{
    constexpr double kSeconds = 0.400;
    Signal signal(kSoundRate, 1, kSeconds);
    AddTone(signal,
            {.length = kSeconds, .hz = MidiHz(81), .attack = 0.003, .decay = 0.12, .release = 0.05},
            kChime); // A5
    AddTone(signal,
            {.start = 0.11,
             .length = kSeconds - 0.11,
             .hz = MidiHz(88),
             .attack = 0.003,
             .decay = 0.15,
             .release = 0.06},
            kChime); // E6, a fifth above
    FadeEdges(signal, 0.001, 0.01);
    return signal;
}

Signal LevelShow()
{
    constexpr double kSeconds = 0.300;
    Signal signal(kSoundRate, 1, kSeconds);
    AddNoise(signal, {.length = kSeconds, .attack = 0.13, .decay = 0.09, .release = 0.12},
             {.fromHz = 450.0, .toHz = 3200.0, .q = 0.9, .seed = 21});
    AddNoise(signal,
             {.length = kSeconds, .gain = 0.6, .attack = 0.16, .decay = 0.08, .release = 0.10},
             {.fromHz = 900.0, .toHz = 5200.0, .q = 1.6, .seed = 22});
    FadeEdges(signal, 0.002, 0.01);
    return signal;
}

Signal LevelWin()
{
    constexpr double kSeconds = 1.8;
    Signal signal(kSoundRate, 1, kSeconds);
    // C5, E5, G5 one after the other, then the C above rung like a bell.
    const double arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        const double start = 0.11 * i;
        AddTone(signal,
                {.start = start,
                 .length = kSeconds - start,
                 .hz = MidiHz(arpeggio[i]),
                 .gain = 0.8,
                 .attack = 0.003,
                 .decay = 0.30,
                 .release = 0.3},
                kChime);
    }
    AddTone(signal,
            {.start = 0.33,
             .length = kSeconds - 0.33,
             .hz = MidiHz(84),
             .attack = 0.002,
             .decay = 0.55,
             .release = 0.4},
            kBell);
    FadeEdges(signal, 0.001, 0.02);
    return signal;
}

Signal LevelLoose()
{
    constexpr double kSeconds = 1.0;
    Signal signal(kSoundRate, 1, kSeconds);
    // G4 falling to E4: a minor third down.
    AddTone(signal,
            {.length = 0.45, .hz = MidiHz(67), .attack = 0.012, .decay = 0.35, .release = 0.08},
            kSoft);
    AddTone(signal,
            {.start = 0.33,
             .length = kSeconds - 0.33,
             .hz = MidiHz(64),
             .attack = 0.015,
             .decay = 0.45,
             .release = 0.25},
            kSoft);
    FadeEdges(signal, 0.001, 0.02);
    return signal;
}

Signal ButtonClick()
{
    constexpr double kSeconds = 0.050;
    Signal signal(kSoundRate, 1, kSeconds);
    AddTone(signal,
            {.length = kSeconds, .hz = 740.0, .attack = 0.001, .decay = 0.010, .release = 0.01},
            kPure);
    AddNoise(signal,
             {.length = 0.02, .gain = 0.5, .attack = 0.0005, .decay = 0.004, .release = 0.005},
             {.fromHz = 2500.0, .toHz = 2000.0, .q = 1.5, .seed = 31});
    FadeEdges(signal, 0.0005, 0.004);
    return signal;
}

Signal WindowOpen()
{
    return Swish(0.180, 440.0, 660.0, 41);
}

Signal WindowClose()
{
    return Swish(0.160, 660.0, 440.0, 42);
}

} // namespace KAV::soundmaker
