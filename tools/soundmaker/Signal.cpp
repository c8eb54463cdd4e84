/*
 * Holds float samples per channel and does the level work on them. Voices turn a time into a frame
 * and a pan into gains, then add their samples on top of what is there. Once the mix is complete,
 * the measuring functions find its loudest window and highest sample, and the scaling step derives
 * one gain from both. Interleaving comes last, as it copies the samples as they stand.
 */
#include "tools/soundmaker/Signal.h"

#include <algorithm>
#include <cmath>

namespace KAV::soundmaker {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLoudnessWindowSeconds = 0.050;

} // namespace

// At least one channel is made even for a count of 0, because Frames() reads the front channel. A
// negative length gives zero frames.
Signal::Signal(int rate, int channelCount, double seconds)
    : rate(rate),
      channels(static_cast<size_t>(std::max(channelCount, 1)),
               std::vector<float>(static_cast<size_t>(std::max(0.0, std::round(seconds * rate)))))
{}

long Signal::FrameAt(double seconds) const
{
    // The upper clamp is Frames() itself, one past the last sample, so the result serves as an end
    // bound but is not always a valid index.
    const double frame = std::round(seconds * rate);
    return static_cast<long>(std::clamp(frame, 0.0, static_cast<double>(Frames())));
}

Signal::PanGains Signal::GainsOf(double pan) const
{
    if (channels.size() == 1)
        return {1.0f, 1.0f};
    // Maps pan -1..1 to an angle of 0..90 degrees. At pan 0 both gains are 0.707 * 1.414 = 1; at
    // -1 they are 1.414 and 0, so the squares sum to 2 throughout.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    return {static_cast<float>(std::cos(angle) * std::sqrt(2.0)),
            static_cast<float>(std::sin(angle) * std::sqrt(2.0))};
}

void Signal::AddPanned(long frame, float sample, PanGains gains)
{
    if (frame < 0 || frame >= Frames())
        return;
    channels[0][frame] += sample * gains.left;
    if (channels.size() > 1)
        channels[1][frame] += sample * gains.right;
}

std::vector<float> Signal::Interleaved() const
{
    const size_t count = channels.size();
    std::vector<float> out(static_cast<size_t>(Frames()) * count);
    // In stereo, frame 3 of channel 1 lands at index 3 * 2 + 1 = 7.
    for (size_t c = 0; c < count; ++c)
        for (size_t i = 0; i < channels[c].size(); ++i)
            out[i * count + c] = channels[c][i];
    return out;
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds)
{
    const long frames = signal.Frames();
    const long fadeIn = std::min(frames, signal.FrameAt(fadeInSeconds));
    const long fadeOut = std::min(frames, signal.FrameAt(fadeOutSeconds));
    // A fade of zero frames skips its loop, and with it the division by its length. Where the two
    // fades overlap in a short signal, their factors multiply.
    for (std::vector<float>& channel : signal.channels) {
        for (long i = 0; i < fadeIn; ++i)
            channel[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeIn));
        // The last frame reaches zero exactly.
        for (long i = 0; i < fadeOut; ++i) {
            const long frame = frames - 1 - i;
            channel[frame] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeOut));
        }
    }
}

double MomentaryLoudness(const Signal& signal)
{
    const long frames = signal.Frames();
    // A signal shorter than 50 ms is measured as one window of its own length.
    const long window = std::max(1L, std::min(frames, signal.FrameAt(kLoudnessWindowSeconds)));
    if (frames == 0)
        return 0.0;
    std::vector<double> power(static_cast<size_t>(frames), 0.0);
    for (const std::vector<float>& channel : signal.channels)
        for (long i = 0; i < frames; ++i)
            power[i] += static_cast<double>(channel[i]) * channel[i];
    // A running sum over the window; the count of channels pools them into one mean.
    double sum = 0.0;
    double loudest = 0.0;
    const double samplesPerWindow = static_cast<double>(window) * signal.channels.size();
    for (long i = 0; i < frames; ++i) {
        sum += power[i];
        if (i >= window)
            sum -= power[i - window];
        // Only full windows count: with a window of 4, the first is complete at frame 3, and frame
        // 4 drops frame 0 before it is measured.
        if (i >= window - 1)
            loudest = std::max(loudest, sum / samplesPerWindow);
    }
    return std::sqrt(std::max(loudest, 0.0));
}

double Peak(const Signal& signal)
{
    double peak = 0.0;
    for (const std::vector<float>& channel : signal.channels)
        for (float sample : channel)
            peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

void Normalise(Signal& signal, double loudness, double peakLimit)
{
    const double current = MomentaryLoudness(signal);
    const double peak = Peak(signal);
    if (current <= 0.0 || peak <= 0.0)
        return;
    // One gain for all channels keeps the stereo balance. With a target of 0.07, a measured 0.02
    // and a peak of 0.2 under a limit of 0.5, the choice is min(3.5, 2.5) = 2.5, so the loudness
    // ends at 0.05.
    const double gain = std::min(loudness / current, peakLimit / peak);
    for (std::vector<float>& channel : signal.channels)
        for (float& sample : channel)
            sample = static_cast<float>(sample * gain);
}

} // namespace KAV::soundmaker
