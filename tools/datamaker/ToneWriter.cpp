/*
 * Renders a sine into a small reusable buffer and streams it through an OggVorbisWriter, which
 * returns the finished file; an empty result means the tone or its settings were refused.
 */
#include "tools/datamaker/ToneWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/datamaker/OggVorbisWriter.h"

namespace KAV::datamaker {

namespace {

constexpr long kFramesPerWrite = 1024;
constexpr double kTwoPi = 6.283185307179586476925;

} // namespace

Bytes OggTone(const ToneSpec& tone)
{
    // Written as a negated >= so that a NaN length is refused too.
    if (!(tone.seconds >= 0.0) || tone.rate <= 0 || tone.channels <= 0 || !std::isfinite(tone.hz))
        return {};
    const double frameCount = std::round(tone.seconds * tone.rate);
    // Also stops an infinite length, and keeps the cast to long in range.
    if (frameCount > 1e9)
        return {};
    const auto frames = static_cast<long>(frameCount);

    VorbisSettings settings;
    settings.rate = tone.rate;
    settings.channels = tone.channels;
    settings.quality = tone.quality;
    OggVorbisWriter writer;
    if (!writer.Start(settings))
        return {};
    // Made a piece at a time, so a long tone never sits in memory whole.
    std::vector<float> piece;
    for (long first = 0; first < frames; first += kFramesPerWrite) {
        // One second at 44100 takes 43 full pieces and a last one of 68 frames.
        const long count = std::min(kFramesPerWrite, frames - first);
        piece.resize(static_cast<size_t>(count * tone.channels));
        for (long i = 0; i < count; ++i) {
            // Time comes from the frame's place in the whole tone, so the phase runs on across
            // pieces.
            const double t = static_cast<double>(first + i) / tone.rate;
            const auto sample = static_cast<float>(tone.amplitude * std::sin(kTwoPi * tone.hz * t));
            std::fill_n(piece.begin() + i * tone.channels, tone.channels, sample);
        }
        writer.Write(piece.data(), count);
    }
    return writer.Finish();
}

} // namespace KAV::datamaker
