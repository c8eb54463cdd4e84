#pragma once
// Ogg pages carry a CRC over their bytes: nearly every mutation of a page fails it, and
// the decoder, which has no coverage hooks, drops the page before any Vorbis code runs.
// Recomputing the CRCs lets the fuzzer's changes reach the decoder.

#include <cstdint>
#include <vector>

namespace KAV::fuzz {

// Sets the CRC field of every complete page (capture pattern "OggS", version 0) found
// from the start, page after page, to the CRC of the page as it stands.
void FixOggPageChecksums(std::vector<uint8_t>& bytes);

} // namespace KAV::fuzz
