#pragma once
// Renders the game's character set from a TrueType font onto one page.

#include <optional>
#include <string>

#include "tools/fontbaker/BakedFont.h"
#include "tools/fontbaker/TrueTypeFont.h"

namespace fontbaker {

struct BakeOptions {
    int pixelSize = 16; // pixels per em, 4 to 256
    int padding = 1;    // 0 to 16
    std::string face;   // empty: the font's family name
    // When 0 or more: the digits are trimmed to their ink, each advancing by its ink's width
    // plus this many pixels, so the figures of one number stand this close (numbers set in
    // tight columns read as numbers, not as runs of digits); their kerning is dropped.
    int digitSpacing = -1;
};

inline constexpr int kMaxPageSide = 2048;

// None, with the reason in `error`, when the options are out of range, the
// font lacks the space or "?", or the glyphs do not fit on a 2048 x 2048 page.
[[nodiscard]] std::optional<BakedFont> BakeFont(const TrueTypeFont& font,
                                                const BakeOptions& options, std::string& error);

} // namespace fontbaker
