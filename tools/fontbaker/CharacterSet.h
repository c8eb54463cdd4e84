#pragma once
// The characters every game font carries: the game's texts are English and
// Russian, with Latin-1 punctuation and a few typographic marks besides.

#include <vector>

namespace fontbaker {

// Printable ASCII (32-126), Latin-1 (160-255) and the basic Cyrillic block
// (0x400-0x45F). A font that lacks one of these is still baked, without it.
[[nodiscard]] std::vector<char32_t> RequiredCodePoints();

// Typographic marks the texts may use (dashes, curly quotes, ellipsis, the
// number sign, the euro): baked when the font has them.
[[nodiscard]] std::vector<char32_t> OptionalCodePoints();

// The glyphs without which no text can be shown: the space, and "?" which
// stands in for missing characters.
[[nodiscard]] std::vector<char32_t> EssentialCodePoints();

} // namespace fontbaker
