/*
 * Tests the whole picture for white before copying its alpha, so one coloured pixel leaves the
 * output empty.
 */
#include "engine/platform/sdl/AlphaPlane.h"

namespace KAV {

bool AlphaPlaneOfWhite(const uint8_t* rgba, size_t pixels, std::vector<uint8_t>& alpha)
{
    alpha.clear();
    if (!rgba || pixels == 0)
        return false;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* pixel = rgba + i * 4;
        // The AND is 255 only when all three are: 255, 255, 254 gives 254.
        if ((pixel[0] & pixel[1] & pixel[2]) != 0xFF)
            return false;
    }
    alpha.resize(pixels);
    for (size_t i = 0; i < pixels; ++i)
        alpha[i] = rgba[i * 4 + 3];
    return true;
}

} // namespace KAV
