#pragma once
// Pictures whose every pixel is white (glyph pages, masks) differ only in their alpha: the
// GL device keeps such a picture as its alpha plane, a quarter of the bytes, and reads the
// colour back as white.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KAV {

// True, with `alpha` holding one byte per pixel, when every pixel of the RGBA picture is
// white (red, green and blue 255, alpha anything); false, `alpha` left empty, otherwise.
[[nodiscard]] bool AlphaPlaneOfWhite(const uint8_t* rgba, size_t pixels, std::vector<uint8_t>& alpha);

} // namespace KAV
