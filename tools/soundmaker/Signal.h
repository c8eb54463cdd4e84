#pragma once
// A synthesised sound while it is being made: float samples per channel at one rate, and
// the finishing steps every sound goes through (edge fades, loudness).

#include <vector>

namespace KAV::soundmaker {

struct Signal {
    Signal(int rate, int channelCount, double seconds);

    int rate;
    std::vector<std::vector<float>> channels; // each the same length

    long Frames() const { return static_cast<long>(channels.front().size()); }
    double Seconds() const { return static_cast<double>(Frames()) / rate; }
    // The frame of a time in seconds, clamped to the signal.
    long FrameAt(double seconds) const;
    // The level of each channel for a pan of -1 (left) to 1 (right), equal in power; a
    // centred sample is as loud on each side as it would be in mono.
    struct PanGains {
        float left;
        float right;
    };
    PanGains GainsOf(double pan) const;
    // Adds a sample to the channels at their levels.
    void AddPanned(long frame, float sample, PanGains gains);
    // The samples frame by frame, as the encoder takes them.
    std::vector<float> Interleaved() const;
};

// Ramps the first and the last seconds to silence along a raised cosine, so the sound starts
// and ends at zero whatever its voices do.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

// The loudest short-term level: the largest RMS over any 50 ms window, channels pooled.
double MomentaryLoudness(const Signal& signal);
// The largest absolute sample.
double Peak(const Signal& signal);
// Scales the signal to the given momentary loudness, or lower when that would put a peak
// above `peakLimit`. A silent signal is left alone.
void Normalise(Signal& signal, double loudness, double peakLimit);

} // namespace KAV::soundmaker
