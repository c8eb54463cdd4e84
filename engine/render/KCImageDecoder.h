#pragma once
// Image files (PNG, JPEG, BMP, TGA, ...) to RGBA pixels. Shared by both backends; the only
// place that knows which library does the decoding. Safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace KAV {

struct KS_DECODED_IMAGE {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, top row first
};

// The largest image accepted, per side and in pixels (256 MiB of RGBA); a file claiming more
// is refused before anything is allocated for it.
inline constexpr int kMaxImageSide = 16384;
inline constexpr size_t kMaxImagePixels = size_t{1} << 26;
// Nor may the header claim more pixels than the file could hold: no format packs more than
// this many into one byte of the file (1-bit PNG rows deflated at the best ratio come
// closest, at about 8300). The decoder would otherwise make up the missing pixels, and a
// file of a few hundred bytes would become a texture of hundreds of megabytes.
inline constexpr size_t kMaxImagePixelsPerFileByte = 16384;

// Decode to four channels whatever the file holds. False (and out left empty) when the data
// is not a readable image, is empty, is larger than the limits above, or is damaged in a
// way the decoding library would not survive.
[[nodiscard]] bool DecodeImageFile(const std::string& path, KS_DECODED_IMAGE& out);
[[nodiscard]] bool DecodeImageMemory(const uint8_t* bytes, size_t size, KS_DECODED_IMAGE& out);

// The image's size from its header, without decoding the pixels. Same limits as above.
[[nodiscard]] bool ReadImageInfo(const uint8_t* bytes, size_t size, int& width, int& height);

} // namespace KAV
