// Any bytes as the Ogg Vorbis data of a sound, opened from memory as the repository hands
// it over: decoded whole into one buffer, and streamed chunk by chunk. No output device
// is open, so nothing reaches OpenAL; the decoding is what is tested. The page checksums
// are made right first, so a changed byte reaches the decoder instead of failing the page.

#include "engine/audio/KCSoundStream.h"
#include "fuzz/support/OggPages.h"

#include <vector>

using namespace KAV;

namespace {

// Chunks decoded while streaming: enough to pass several pages of a damaged stream.
constexpr int kChunksStreamed = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t inputSize)
{
    std::vector<uint8_t> bytes(input, input + inputSize);
    fuzz::FixOggPageChecksums(bytes);
    // The stream keeps the pointer: the vector outlives both streams below.
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();

    KCSoundStream whole;
    if (whole.Open(data, size, 1, true) == 1) {
        (void)whole.FillBuffer(0);
        (void)whole.TotalSeconds();
    }

    KCSoundStream streamed;
    if (streamed.Open(data, size, 2, false) == 1) {
        for (int i = 0; i < kChunksStreamed && streamed.FillBuffer(0) > 0; ++i) {
        }
        (void)streamed.TotalSeconds();
    }
    return 0;
}
