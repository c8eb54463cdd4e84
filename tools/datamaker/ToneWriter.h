#pragma once
// Short Ogg Vorbis tones: a sine of one frequency on every channel.

#include <cstdint>

#include "tools/datamaker/Bytes.h"

namespace KAV::datamaker {

struct ToneSpec {
    double hz = 440.0;
    double seconds = 1.0;
    int rate = 44100; // sample frames per second
    int channels = 1;
    float quality = 0.2f;   // the encoder's VBR quality, -0.1 to 1
    float amplitude = 0.5f; // of full scale
};

// The Ogg Vorbis file of the tone, encoded with a fixed stream serial so the same tone
// gives the same bytes. Empty when the encoder refuses the tone (a rate or channel count
// it has no set-up for, a negative length).
Bytes OggTone(const ToneSpec& tone);

} // namespace KAV::datamaker
