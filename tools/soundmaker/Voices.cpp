#include "tools/soundmaker/Voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KAV::soundmaker {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The note's outline at `t` seconds into it, the same for every partial: a raised-sine
// rise from silence and a raised-cosine release that ends at zero on the note's last sample.
double Outline(const Note& note, double t)
{
    double level = 1.0;
    if (t < note.attack)
        level = 0.5 - 0.5 * std::cos(kPi * t / note.attack);
    const double untilEnd = note.length - t;
    if (note.release > 0.0 && untilEnd < note.release)
        level *= 0.5 - 0.5 * std::cos(kPi * std::max(untilEnd, 0.0) / note.release);
    return level;
}

// The exponential fall after the attack, as a factor per sample (partials fall at their
// own rate).
double DecayPerSample(const Note& note, double decayRate, int rate)
{
    return std::exp(-decayRate / (note.decay * rate));
}

// The pitch at fraction `x` of the note.
double PitchAt(const Note& note, double x)
{
    if (note.glideToHz <= 0.0)
        return note.hz;
    return note.hz * std::pow(note.glideToHz / note.hz, x);
}

// A band-pass (constant peak gain) of the usual biquad form, recomputed as its centre moves.
class BandPass {
public:
    void Tune(double hz, double q, int rate)
    {
        const double w = kTwoPi * std::min(hz, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        m_b0 = alpha / a0;
        m_b2 = -alpha / a0;
        m_a1 = -2.0 * std::cos(w) / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double Run(double x)
    {
        const double y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

} // namespace

void AddTone(Signal& signal, const Note& note, std::span<const Partial> partials)
{
    const long first = signal.FrameAt(note.start);
    const long frames = signal.FrameAt(note.start + note.length) - first;
    if (frames <= 0)
        return;
    const long attackFrames = static_cast<long>(note.attack * signal.rate);
    std::vector<double> sum(static_cast<size_t>(frames), 0.0);
    for (const Partial& partial : partials) {
        const double fall = DecayPerSample(note, partial.decayRate, signal.rate);
        double level = partial.gain;
        if (note.glideToHz > 0.0) {
            // A moving pitch: the phase is summed sample by sample.
            double phase = 0.0;
            for (long i = 0; i < frames; ++i) {
                const double hz = PitchAt(note, static_cast<double>(i) / frames) * partial.ratio;
                if (hz < signal.rate * 0.45) // nothing that would fold back
                    sum[i] += level * std::sin(phase);
                phase = std::fmod(phase + kTwoPi * hz / signal.rate, kTwoPi);
                if (i >= attackFrames)
                    level *= fall;
            }
            continue;
        }
        const double hz = note.hz * partial.ratio;
        if (hz >= signal.rate * 0.45)
            continue;
        // A steady pitch: a sine made by turning a point round the circle, which stays exact
        // in double precision over any note length here and costs no sine per sample.
        const double step = kTwoPi * hz / signal.rate;
        const double turnCos = std::cos(step);
        const double turnSin = std::sin(step);
        double sine = 0.0;
        double cosine = 1.0;
        for (long i = 0; i < frames; ++i) {
            sum[i] += level * sine;
            const double nextSine = sine * turnCos + cosine * turnSin;
            cosine = cosine * turnCos - sine * turnSin;
            sine = nextSine;
            if (i >= attackFrames)
                level *= fall;
        }
    }
    const Signal::PanGains gains = signal.GainsOf(note.pan);
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / signal.rate;
        signal.AddPanned(first + i, static_cast<float>(sum[i] * Outline(note, t) * note.gain),
                         gains);
    }
}

double Noise::Next()
{
    return NextUnit() * 2.0 - 1.0;
}

double Noise::NextUnit()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24);
}

int Noise::NextIndex(int count)
{
    return std::min(count - 1, static_cast<int>(NextUnit() * count));
}

void AddNoise(Signal& signal, const Note& note, const NoiseBand& band)
{
    const long first = signal.FrameAt(note.start);
    const long last = signal.FrameAt(note.start + note.length);
    Noise noise(band.seed);
    BandPass filter;
    const Signal::PanGains gains = signal.GainsOf(note.pan);
    for (long frame = first; frame < last; ++frame) {
        const double t = static_cast<double>(frame - first) / signal.rate;
        const double x = t / note.length;
        filter.Tune(band.fromHz * std::pow(band.toHz / band.fromHz, x), band.q, signal.rate);
        const double fall = t < note.attack ? 1.0 : std::exp(-(t - note.attack) / note.decay);
        const double sample = filter.Run(noise.Next()) * Outline(note, t) * fall * note.gain;
        signal.AddPanned(frame, static_cast<float>(sample), gains);
    }
}

void LowPass(Signal& signal, double cutoffHz, double q)
{
    const double w = kTwoPi * cutoffHz / signal.rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b1 = (1.0 - std::cos(w)) / a0;
    const double b0 = b1 / 2.0;
    const double a1 = -2.0 * std::cos(w) / a0;
    const double a2 = (1.0 - alpha) / a0;
    for (std::vector<float>& channel : signal.channels) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& sample : channel) {
            const double y = b0 * sample + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = sample;
            y2 = y1;
            y1 = y;
            sample = static_cast<float>(y);
        }
    }
}

void AddEcho(Signal& signal, double delaySeconds, double feedback, double mix)
{
    const long delay = std::max(1L, static_cast<long>(std::round(delaySeconds * signal.rate)));
    const size_t count = signal.channels.size();
    const long frames = signal.Frames();
    // Each channel's delay line holds the echo that will come back into the other one.
    std::vector<std::vector<double>> lines(count, std::vector<double>(static_cast<size_t>(delay)));
    std::vector<double> smoothed(count, 0.0);
    std::vector<double> returning(count);
    for (long frame = 0; frame < frames; ++frame) {
        const size_t slot = static_cast<size_t>(frame % delay);
        for (size_t c = 0; c < count; ++c)
            returning[c] = lines[(c + 1) % count][slot];
        for (size_t c = 0; c < count; ++c) {
            float& sample = signal.channels[c][frame];
            // A gentle one-pole low-pass in the loop: every repeat is duller than the last.
            smoothed[c] += 0.35 * (returning[c] - smoothed[c]);
            lines[c][slot] = sample + feedback * smoothed[c];
            sample = static_cast<float>(sample + mix * smoothed[c]);
        }
    }
}

double MidiHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace KAV::soundmaker
