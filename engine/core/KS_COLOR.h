#pragma once
// Colours: the 32-bit ARGB word of the vertex format, and a float RGBA colour
// that packs into it.

#include <cstdint>
#include <string>

namespace KAV {

struct KS_COLOR {
    uint32_t argb = 0; // alpha in the top byte, blue in the bottom byte

    KS_COLOR() = default;
    explicit KS_COLOR(uint32_t word) : argb(word) {}
    KS_COLOR(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
        : argb(uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue)
    {}

    // "a r g b" as four decimal integers, alpha first; each keeps its low byte.
    // With fewer than four parts the colour is left unchanged.
    void Parse(const std::string& text);
    // Hexadecimal AARRGGBB (strtoul base 16); values beyond 32 bits saturate.
    void ParseHex(const std::string& text);
    [[nodiscard]] uint32_t ToUInt32() const { return argb; }

    [[nodiscard]] uint8_t Alpha() const { return static_cast<uint8_t>(argb >> 24); }
    [[nodiscard]] uint8_t Red() const { return static_cast<uint8_t>(argb >> 16); }
    [[nodiscard]] uint8_t Green() const { return static_cast<uint8_t>(argb >> 8); }
    [[nodiscard]] uint8_t Blue() const { return static_cast<uint8_t>(argb); }
};

struct KS_COLORf {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Each channel clamped to 0..1 and rounded to a byte; NaN counts as 0.
    [[nodiscard]] uint32_t ToARGB() const;
};

} // namespace KAV
