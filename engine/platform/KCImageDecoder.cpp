/*
 * Turns encoded pictures, from memory or from a file, into RGBA pixels through stb_image. The file
 * functions read the whole file and pass the bytes to their memory counterparts. Decoding goes
 * through the header check first, so one set of size limits covers every entry point.
 */
#include "engine/platform/KCImageDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <memory>

namespace KAV {

namespace {

// Lets unique_ptr release stb's buffer with stb's own function on every return path.
struct KS_STB_PIXELS_DELETER {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using StbPixels = std::unique_ptr<stbi_uc, KS_STB_PIXELS_DELETER>;

bool WithinLimits(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width > kMaxImageSide || height > kMaxImageSide) return false;
    // Widened before multiplying, so the product is not computed in int, where two large sides
    // could overflow.
    return static_cast<size_t>(width) * static_cast<size_t>(height) <= kMaxImagePixels;
}

// stb takes the length as an int.
bool UsableLength(const uint8_t* bytes, size_t size) {
    return bytes != nullptr && size > 0 && size <= static_cast<size_t>(INT_MAX);
}

// Only regular files: reading a folder through a stream throws instead of failing.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Refused before the buffer is allocated: an empty file has nothing to decode, and stb could
    // not take a longer length.
    if (error || size == 0 || size > static_cast<std::uintmax_t>(INT_MAX)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.resize(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives a short read and fails here.
    return static_cast<std::uintmax_t>(file.gcount()) == size;
}

} // namespace

bool ReadImageInfo(const uint8_t* bytes, size_t size, int& width, int& height) {
    if (!UsableLength(bytes, size)) return false;
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) == 0) return false;
    if (!WithinLimits(w, h)) return false;
    // Written only on success; after a failure the caller's width and height are unchanged.
    width = w;
    height = h;
    return true;
}

bool ReadImageFileInfo(const std::string& path, int& width, int& height) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes) && ReadImageInfo(bytes.data(), bytes.size(), width, height);
}

bool DecodeImageMemory(const uint8_t* bytes, size_t size, KS_DECODED_IMAGE& out) {
    out = KS_DECODED_IMAGE{};
    int width = 0, height = 0;
    // Checking the header first keeps a hostile size from reaching the allocator.
    if (!ReadImageInfo(bytes, size, width, height)) return false;

    int channelsInFile = 0;
    // The final 4 makes stb deliver four channels whatever the file holds; channelsInFile is only
    // an output that the call requires.
    StbPixels pixels(stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height,
                                           &channelsInFile, 4));
    // The decoder has written width and height anew, so the limits are checked again before the
    // byte count relies on them.
    if (!pixels || !WithinLimits(width, height)) return false;

    // Four bytes a pixel: a 2 x 3 picture takes 24.
    const size_t byteCount = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels.get(), pixels.get() + byteCount);
    return true;
}

bool DecodeImageFile(const std::string& path, KS_DECODED_IMAGE& out) {
    // Cleared here too, because a failed read returns before DecodeImageMemory could clear it.
    out = KS_DECODED_IMAGE{};
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return DecodeImageMemory(bytes.data(), bytes.size(), out);
}

} // namespace KAV
