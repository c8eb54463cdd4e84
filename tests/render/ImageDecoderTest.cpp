#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/KCImageDecoder.h"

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
std::vector<uint8_t> GreyPngClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = kGreyPng;
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

TEST(ImageDecoder, FileDecodesToRgbaTopRowFirst)
{
    KS_DECODED_IMAGE image;
    ASSERT_TRUE(DecodeImageFile(std::string(KAV_TEST_DATA_DIR) + "/rgba_3x2.png", image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    const std::vector<uint8_t> expected = {255, 0,  0,  255, 0,   255, 0,   128, 0, 0, 255, 0,
                                           10,  20, 30, 40,  255, 255, 255, 255, 0, 0, 0,   255};
    EXPECT_EQ(image.rgba, expected);
}

TEST(ImageDecoder, FewerChannelsAreWidenedToFour)
{
    KS_DECODED_IMAGE image;
    ASSERT_TRUE(DecodeImageMemory(kGreyPng.data(), kGreyPng.size(), image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));

    int width = 0, height = 0;
    ASSERT_TRUE(ReadImageInfo(kGreyPng.data(), kGreyPng.size(), width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
}

TEST(ImageDecoder, BadDataFailsAndLeavesTheImageEmpty)
{
    const std::vector<uint8_t> garbage(64, 0x5A);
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
        ASSERT_TRUE(DecodeImageMemory(kGreyPng.data(), kGreyPng.size(), image));
        EXPECT_FALSE(DecodeImageMemory(c.bytes, c.size, image)) << c.what;
        EXPECT_EQ(image.width, 0) << c.what;
        EXPECT_TRUE(image.rgba.empty()) << c.what;
    }
    KS_DECODED_IMAGE image;
    EXPECT_FALSE(DecodeImageFile(std::string(KAV_TEST_DATA_DIR) + "/missing.png", image));
    EXPECT_FALSE(DecodeImageFile(KAV_TEST_DATA_DIR, image)); // a folder
}

TEST(ImageDecoder, HugeSizeInTheHeaderIsRefusedBeforeDecoding)
{
    for (auto [width, height] : {std::pair<uint32_t, uint32_t>{kMaxImageSide + 1, 1},
                                 {16384, 16384},
                                 {0x7FFFFFFF, 0x7FFFFFFF}}) {
        const std::vector<uint8_t> bytes = GreyPngClaiming(width, height);
        int w = 0, h = 0;
        EXPECT_FALSE(ReadImageInfo(bytes.data(), bytes.size(), w, h)) << width << "x" << height;
        KS_DECODED_IMAGE image;
        EXPECT_FALSE(DecodeImageMemory(bytes.data(), bytes.size(), image))
            << width << "x" << height;
    }
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// A 4 by 3 baseline JPEG with the usual Huffman tables (162 codes in the largest).
std::vector<uint8_t> GradientJpeg()
{
    return ReadBytes(std::string(KAV_TEST_DATA_DIR) + "/gradient_4x3.jpg");
}

TEST(ImageDecoder, BaselineAndProgressiveJpegsDecode)
{
    const std::vector<uint8_t> baseline = GradientJpeg();
    KS_DECODED_IMAGE image;
    ASSERT_TRUE(DecodeImageMemory(baseline.data(), baseline.size(), image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);

    // Its DC scans name AC table slots that are defined only later, for the AC scans.
    const std::vector<uint8_t> progressive =
        ReadBytes(std::string(KAV_TEST_DATA_DIR) + "/gradient_16x12_progressive.jpg");
    ASSERT_TRUE(DecodeImageMemory(progressive.data(), progressive.size(), image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 12);
}

// The decoder library looks a scan's codes up in whatever table slot the scan names; a slot
// that holds no table sends the lookup outside its arrays.
TEST(ImageDecoder, JpegScanNamingAnUndefinedHuffmanTableIsRefused)
{
    std::vector<uint8_t> jpeg = GradientJpeg();
    const uint8_t sos[] = {0xFF, 0xDA};
    const auto scan = std::search(jpeg.begin(), jpeg.end(), std::begin(sos), std::end(sos));
    ASSERT_NE(scan, jpeg.end());
    scan[6] = 0x33; // the first component's DC and AC slots: 3, which the file never defines
    KS_DECODED_IMAGE image;
    EXPECT_FALSE(DecodeImageMemory(jpeg.data(), jpeg.size(), image));
}

// A Huffman table holds at most 256 codes; the decoder library writes past its tables when
// the sixteen counts of a DHT segment add up to more.
TEST(ImageDecoder, JpegHuffmanTableOfMoreThan256CodesIsRefused)
{
    std::vector<uint8_t> jpeg = GradientJpeg();
    const uint8_t dht[] = {0xFF, 0xC4};
    const auto segment = std::search(jpeg.begin(), jpeg.end(), std::begin(dht), std::end(dht));
    ASSERT_NE(segment, jpeg.end());
    segment[5 + 15] = 0xFF; // the count of 16-bit codes in the segment's first table
    int width = 0, height = 0;
    EXPECT_FALSE(ReadImageInfo(jpeg.data(), jpeg.size(), width, height));
    KS_DECODED_IMAGE image;
    EXPECT_FALSE(DecodeImageMemory(jpeg.data(), jpeg.size(), image));
}

// A 16-bit PPM once made the decoder library read past its own buffer while it widened the
// pixels; now three channels are widened to four here. (Which byte of a 16-bit sample the
// library keeps is its own affair.)
TEST(ImageDecoder, SixteenBitPpmDecodesToOpaqueRgba)
{
    KS_DECODED_IMAGE image;
    ASSERT_TRUE(DecodeImageFile(std::string(KAV_TEST_DATA_DIR) + "/rgb16_2x1.ppm", image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    ASSERT_EQ(image.rgba.size(), 8u);
    EXPECT_EQ(image.rgba[3], 255);
    EXPECT_EQ(image.rgba[7], 255);
}

// Found by the fuzzer, but no damage: an empty IDAT chunk before the data is valid PNG, and
// the file must keep decoding (nothing may refuse it to quiet a sanitizer).
TEST(ImageDecoder, PngWithAnEmptyFirstIdatChunkDecodes)
{
    KS_DECODED_IMAGE plain, withEmptyChunk;
    ASSERT_TRUE(DecodeImageFile(std::string(KAV_TEST_DATA_DIR) + "/rgba_3x2.png", plain));
    ASSERT_TRUE(DecodeImageFile(std::string(KAV_TEST_DATA_DIR) + "/rgba_3x2_empty_first_idat.png",
                                withEmptyChunk));
    EXPECT_EQ(withEmptyChunk.rgba, plain.rgba);
}

// Inputs the fuzzer found that once broke the decoder: each is refused, nothing more.
TEST(ImageDecoder, FuzzerFindingsAreRefused)
{
    const std::filesystem::path folder = std::string(KAV_TEST_DATA_DIR) + "/fuzz/image";
    int seen = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::vector<uint8_t> bytes = ReadBytes(file.path());
        int width = 0, height = 0;
        EXPECT_FALSE(ReadImageInfo(bytes.data(), bytes.size(), width, height)) << file.path();
        KS_DECODED_IMAGE image;
        EXPECT_FALSE(DecodeImageMemory(bytes.data(), bytes.size(), image)) << file.path();
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// Inputs the fuzzer found where only the decoder library's own arithmetic was at fault: they
// may decode or not, but a decoded one is whole.
TEST(ImageDecoder, DecoderLibraryFindingsStayContained)
{
    const std::filesystem::path folder =
        std::string(KAV_TEST_DATA_DIR) + "/fuzz/image-library-only";
    int seen = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::vector<uint8_t> bytes = ReadBytes(file.path());
        KS_DECODED_IMAGE image;
        if (DecodeImageMemory(bytes.data(), bytes.size(), image)) {
            EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4)
                << file.path();
        }
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

} // namespace
} // namespace KAV
