#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/sdl/AlphaPlane.h"

namespace KAV {
namespace {

// Only a picture white in every pixel, transparent ones included (their colour still
// bleeds into filtered edges), is kept as its alpha plane.
TEST(AlphaPlaneTest, OnlyPicturesWhiteInEveryPixelBecomeTheirAlpha)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> rgba;
        bool white;
        std::vector<uint8_t> alpha;
    };
    const Case cases[] = {
        {"glyph page", {255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 255}, true, {0, 128, 255}},
        {"one grey pixel", {255, 255, 255, 9, 254, 255, 255, 255}, false, {}},
        {"colour under transparency", {255, 255, 255, 200, 255, 0, 255, 0}, false, {}},
        {"opaque picture", {10, 20, 30, 255}, false, {}},
        {"no pixels", {}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> alpha{1, 2, 3};
        EXPECT_EQ(AlphaPlaneOfWhite(c.rgba.empty() ? nullptr : c.rgba.data(), c.rgba.size() / 4, alpha),
                  c.white)
            << c.name;
        EXPECT_EQ(alpha, c.alpha) << c.name;
    }
}

} // namespace
} // namespace KAV
