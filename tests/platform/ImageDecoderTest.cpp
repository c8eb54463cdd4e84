/*
 * Decodes small images from a file and from memory and compares sizes and RGBA bytes, then feeds
 * the decoder bad input. The cases in memory share one tiny PNG, used whole, cut short or with
 * another size written into its header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KCImageDecoder.h"

namespace KAV {
namespace {

// A 2 by 1 greyscale PNG: one black pixel, one white.
const std::vector<uint8_t> kGreyPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
    0x00, 0xD1, 0x49, 0x20, 0x56, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xDA, 0x63, 0x60, 0xF8, 0x0F, 0x00, 0x01, 0x02, 0x01, 0x00, 0xD1, 0x1A, 0xCB, 0x8F,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The same PNG with the header's width and height replaced.
std::vector<uint8_t> GreyPngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = kGreyPng;
    for (int i = 0; i < 4; ++i) {
        // A PNG header keeps the width at byte 16 and the height at byte 20, highest byte first. A
        // width of 16384, 0x4000, is written as 00 00 40 00.
        bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

TEST(ImageDecoder, FileDecodesToRgbaTopRowFirst) {
    KS_DECODED_IMAGE image;
    ASSERT_TRUE(DecodeImageFile(std::string(KAV_TEST_DATA_DIR) + "/rgba_3x2.png", image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // Two rows of three pixels, four bytes each. Colours are not multiplied by alpha: the third
    // pixel keeps its blue of 255 although its alpha is 0.
    const std::vector<uint8_t> expected = {
        255, 0, 0, 255,   0, 255, 0, 128,       0, 0, 255, 0,
        10, 20, 30, 40,   255, 255, 255, 255,   0, 0, 0, 255};
    EXPECT_EQ(image.rgba, expected);
}

TEST(ImageDecoder, FewerChannelsAreWidenedToFour) {
    KS_DECODED_IMAGE image;
    ASSERT_TRUE(DecodeImageMemory(kGreyPng.data(), kGreyPng.size(), image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    // The grey value is repeated in red, green and blue, and the missing alpha becomes 255.
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));

    int width = 0, height = 0;
    ASSERT_TRUE(ReadImageInfo(kGreyPng.data(), kGreyPng.size(), width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
}

TEST(ImageDecoder, BadDataFailsAndLeavesTheImageEmpty) {
    const std::vector<uint8_t> garbage(64, 0x5A);
    // Forty bytes keep the signature and the whole header chunk, 33 bytes together, so the size is
    // readable but the pixels are gone.
    const std::vector<uint8_t> truncated(kGreyPng.begin(), kGreyPng.begin() + 40);
    const std::vector<uint8_t> zeroWidth = GreyPngClaiming(0, 1);
    struct KS_CASE {
        const char* what;
        const uint8_t* bytes;
        size_t size;
    };
    const KS_CASE cases[] = {
        {"null", nullptr, 16},
        {"empty", kGreyPng.data(), 0},
        {"garbage", garbage.data(), garbage.size()},
        {"truncated", truncated.data(), truncated.size()},
        {"zero width", zeroWidth.data(), zeroWidth.size()},
    };
    for (const KS_CASE& c : cases) {
        KS_DECODED_IMAGE image;
        // A good decode fills the image first; otherwise the checks for an empty one would pass
        // even if a failure left old contents in place.
        ASSERT_TRUE(DecodeImageMemory(kGreyPng.data(), kGreyPng.size(), image));
        EXPECT_FALSE(DecodeImageMemory(c.bytes, c.size, image)) << c.what;
        EXPECT_EQ(image.width, 0) << c.what;
        EXPECT_TRUE(image.rgba.empty()) << c.what;
    }
    KS_DECODED_IMAGE image;
    EXPECT_FALSE(DecodeImageFile(std::string(KAV_TEST_DATA_DIR) + "/missing.png", image));
    EXPECT_FALSE(DecodeImageFile(KAV_TEST_DATA_DIR, image)); // a folder
}

TEST(ImageDecoder, HugeSizeInTheHeaderIsRefusedBeforeDecoding) {
    // One side just over the limit, then large squares. At four bytes a pixel 16384 by 16384 would
    // need 1 GiB, and the last size overflows a 32-bit product. Both entry points must refuse them
    // from the header alone.
    for (auto [width, height] : {std::pair<uint32_t, uint32_t>{kMaxImageSide + 1, 1},
                                 {16384, 16384}, {0x7FFFFFFF, 0x7FFFFFFF}}) {
        const std::vector<uint8_t> bytes = GreyPngClaiming(width, height);
        int w = 0, h = 0;
        EXPECT_FALSE(ReadImageInfo(bytes.data(), bytes.size(), w, h)) << width << "x" << height;
        KS_DECODED_IMAGE image;
        EXPECT_FALSE(DecodeImageMemory(bytes.data(), bytes.size(), image)) << width << "x" << height;
    }
}

} // namespace
} // namespace KAV
