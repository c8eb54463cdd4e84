// Any bytes as an image file from the data (PNG, JPEG, BMP, TGA, ...): the header probe
// and the full decode to RGBA.

#include "engine/render/KCImageDecoder.h"

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0, height = 0;
    const bool probed = ReadImageInfo(data, size, width, height);

    KS_DECODED_IMAGE image;
    if (DecodeImageMemory(data, size, image)) {
        const size_t expected =
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
        if (!probed || image.rgba.size() != expected)
            __builtin_trap(); // a decoded image the probe refused, or pixels of another size
    }
    return 0;
}
