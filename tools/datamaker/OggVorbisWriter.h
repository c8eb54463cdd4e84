#pragma once
// Ogg Vorbis files from float samples, written with libvorbisenc at a fixed stream serial, so
// the same samples and settings always give the same bytes.

#include <memory>
#include <string>

#include "tools/datamaker/Bytes.h"

namespace KAV::datamaker {

struct VorbisSettings {
    int rate = 44100; // sample frames per second
    int channels = 1;
    float quality = 0.2f;                  // the encoder's VBR quality, -0.1 to 1
    std::string encoder = "kav datamaker"; // the ENCODER comment of the file
};

// Encodes a sound given piece by piece: Start, any number of Write calls, then Finish.
class OggVorbisWriter {
public:
    OggVorbisWriter();
    ~OggVorbisWriter();
    OggVorbisWriter(const OggVorbisWriter&) = delete;
    OggVorbisWriter& operator=(const OggVorbisWriter&) = delete;

    // Writes the three header packets. False when the encoder has no set-up for the rate
    // and channel count (or the writer was started already).
    [[nodiscard]] bool Start(const VorbisSettings& settings);
    // Hands over `frames` sample frames, interleaved by channel, each sample in -1..1.
    void Write(const float* interleaved, long frames);
    // Ends the stream and gives the whole file; empty when the writer never started.
    [[nodiscard]] Bytes Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The whole file of `frames` interleaved sample frames in one call; empty when the encoder
// refuses the settings or the frame count is negative.
[[nodiscard]] Bytes OggVorbis(const float* interleaved, long frames,
                              const VorbisSettings& settings);

} // namespace KAV::datamaker
