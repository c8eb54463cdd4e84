#include "tools/soundmaker/Music.h"

#include <algorithm>
#include <cstdlib>

#include "tools/soundmaker/Effects.h"
#include "tools/soundmaker/Voices.h"

namespace KAV::soundmaker {

namespace {

constexpr int kStepsPerBar = 8; // eighth notes
constexpr double kPadOverlap = 0.9;
constexpr double kDetuneCents = 5.0;
constexpr double kEndFadeSeconds = 2.0;

constexpr std::array<Partial, 3> kPad{{{1.0, 1.0, 1.0}, {2.0, 0.18, 1.0}, {3.0, 0.05, 1.0}}};
constexpr std::array<Partial, 2> kBass{{{1.0, 1.0, 1.0}, {2.0, 0.25, 1.5}}};
constexpr std::array<Partial, 4> kPluck{
    {{1.0, 1.0, 1.0}, {2.0, 0.30, 2.0}, {3.0, 0.12, 3.0}, {4.0, 0.05, 4.0}}};

struct Timing {
    double bar;
    double step;
    double total;
};

bool IsChordTone(int note, const std::array<int, 3>& chord)
{
    return std::any_of(chord.begin(), chord.end(),
                       [note](int tone) { return (note - tone) % 12 == 0; });
}

// The scale position nearest to `index` that sounds a note of the chord.
int NearestChordTone(const LoopPlan& plan, int index, const std::array<int, 3>& chord)
{
    const int count = static_cast<int>(plan.scale.size());
    for (int distance = 0; distance < count; ++distance)
        for (int candidate : {index - distance, index + distance})
            if (candidate >= 0 && candidate < count && IsChordTone(plan.scale[candidate], chord))
                return candidate;
    return index;
}

void AddPad(Signal& signal, const LoopPlan& plan, const Timing& timing)
{
    for (int bar = 0; bar < plan.bars; ++bar) {
        const bool last = bar == plan.bars - 1;
        const double start = bar * timing.bar;
        const double length = last ? timing.bar : timing.bar + kPadOverlap;
        for (int tone : plan.chords[bar % plan.chords.size()])
            for (double side : {-1.0, 1.0}) {
                // Two voices a few cents apart on either side give the pad its slow shimmer.
                const double hz = MidiHz(tone + side * kDetuneCents / 100.0);
                AddTone(signal,
                        {.start = start,
                         .length = length,
                         .hz = hz,
                         .gain = 0.11,
                         .attack = 0.9,
                         .release = last ? timing.bar * 0.8 : 1.2,
                         .pan = side * 0.5},
                        kPad);
            }
        AddTone(signal,
                {.start = start,
                 .length = timing.bar,
                 .hz = MidiHz(plan.bass[bar % plan.bass.size()]),
                 .gain = 0.35,
                 .attack = 0.05,
                 .decay = 1.6,
                 .release = 0.6},
                kBass);
    }
}

// Which eighths of a bar sound: the first always, the others mostly, chosen per phrase so
// every four bars share one rhythm.
std::array<bool, kStepsPerBar> PhraseRhythm(Noise& random)
{
    std::array<bool, kStepsPerBar> rhythm{};
    rhythm[0] = true;
    for (int step = 1; step < kStepsPerBar; ++step)
        rhythm[step] = random.NextUnit() < (step % 2 == 0 ? 0.85 : 0.6);
    return rhythm;
}

void AddArpeggio(Signal& signal, const LoopPlan& plan, const Timing& timing)
{
    Noise random(plan.seed);
    const int count = static_cast<int>(plan.scale.size());
    int index = count / 3;
    std::array<bool, kStepsPerBar> rhythm{};
    for (int bar = 0; bar < plan.bars; ++bar) {
        if (bar % 4 == 0)
            rhythm = PhraseRhythm(random);
        const std::array<int, 3>& chord = plan.chords[bar % plan.chords.size()];
        // The last bar holds a single note that can ring out before the loop ends.
        const int steps = bar == plan.bars - 1 ? 1 : kStepsPerBar;
        for (int step = 0; step < steps; ++step) {
            if (!rhythm[step])
                continue;
            const int moves[] = {-2, -1, 1, 1, 2};
            index = std::clamp(index + moves[random.NextIndex(5)], 0, count - 1);
            if (step % 4 == 0)
                index = NearestChordTone(plan, index, chord);
            const double start = bar * timing.bar + step * timing.step;
            const double accent = step == 0 ? 1.0 : (step % 2 == 0 ? 0.8 : 0.65);
            const double length = std::min(1.6, timing.total - start);
            AddTone(signal,
                    {.start = start,
                     .length = length,
                     .hz = MidiHz(plan.scale[index]),
                     .gain = 0.32 * accent * (0.9 + 0.2 * random.NextUnit()),
                     .attack = 0.004,
                     .decay = 0.45,
                     .release = std::min(0.3, length / 2),
                     .pan = (step % 2 == 0 ? -0.35 : 0.35)},
                    kPluck);
        }
    }
}

} // namespace

Signal ComposeLoop(const LoopPlan& plan)
{
    const double bar = 4.0 * 60.0 / plan.bpm;
    const Timing timing{bar, bar / kStepsPerBar, bar * plan.bars};
    Signal signal(kSoundRate, 2, timing.total);
    if (plan.chords.empty() || plan.bass.empty() || plan.scale.empty())
        return signal;
    AddPad(signal, plan, timing);
    AddArpeggio(signal, plan, timing);
    // A dotted-eighth echo gives the plucks room without blurring the beat.
    AddEcho(signal, timing.step * 1.5, 0.35, 0.3);
    FadeEdges(signal, 0.005, kEndFadeSeconds);
    return signal;
}

LoopPlan MorningPlan()
{
    LoopPlan plan;
    plan.seed = 101;
    plan.bpm = 80.0; // 20 bars of 3 s: one minute
    plan.bars = 20;
    plan.chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}; // C Am F G
    plan.bass = {36, 45, 41, 43};
    plan.scale = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93}; // C D E G A
    return plan;
}

LoopPlan RiverPlan()
{
    LoopPlan plan;
    plan.seed = 202;
    plan.bpm = 64.0; // 16 bars of 3.75 s
    plan.bars = 16;
    plan.chords = {{57, 62, 66}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}; // D Bm G A
    plan.bass = {38, 47, 43, 45};
    plan.scale = {74, 76, 78, 81, 83, 86, 88, 90, 93, 95}; // D E F# A B
    return plan;
}

LoopPlan EveningPlan()
{
    LoopPlan plan;
    plan.seed = 303;
    plan.bpm = 60.0; // 16 bars of 4 s
    plan.bars = 16;
    plan.chords = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}; // Am F C G
    plan.bass = {45, 41, 36, 43};
    plan.scale = {69, 72, 74, 76, 79, 81, 84, 86, 88, 91}; // A C D E G
    return plan;
}

} // namespace KAV::soundmaker
