// SDL's scancodes and the platform contract's key positions, both ways.

#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include "engine/platform/sdl/SdlKeyPositions.h"

namespace KAV {
namespace {

// Checks chosen pairs by value, then the round trip over SDL's whole range. The pairs are needed
// because a consistent but wrong mapping would survive the round trip.
TEST(SdlKeyPositions, EachKnownScancodeHasItsPositionAndBack)
{
    struct Case {
        SDL_Scancode scancode;
        KeyPosition position;
    };
    // F13 is a real SDL key without a position in the engine, so it gives None just as the unknown
    // scancode does.
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyPosition::A},
        {SDL_SCANCODE_0, KeyPosition::Digit0},
        {SDL_SCANCODE_F12, KeyPosition::F12},
        {SDL_SCANCODE_KP_ENTER, KeyPosition::KeypadEnter},
        {SDL_SCANCODE_RSHIFT, KeyPosition::RightShift},
        {SDL_SCANCODE_KP_5, KeyPosition::Keypad5},
        {SDL_SCANCODE_NONUSBACKSLASH, KeyPosition::NonUsBackslash},
        {SDL_SCANCODE_F13, KeyPosition::None},
        {SDL_SCANCODE_UNKNOWN, KeyPosition::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyPositionFromSdlScancode(c.scancode), c.position) << c.scancode;
        // None has no single way back: F13 and the unknown scancode both lead to it, and it
        // returns as unknown.
        if (c.position != KeyPosition::None)
            EXPECT_EQ(SdlScancodeFromKeyPosition(c.position), c.scancode) << c.scancode;
    }
    EXPECT_EQ(SdlScancodeFromKeyPosition(KeyPosition::None), SDL_SCANCODE_UNKNOWN);
    // Every scancode SDL has that the game knows comes back as itself.
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
        // This also proves that no two scancodes share a position, since one of them would come
        // back as the other.
        const KeyPosition position = KeyPositionFromSdlScancode(scancode);
        if (position != KeyPosition::None)
            EXPECT_EQ(SdlScancodeFromKeyPosition(position), scancode);
    }
}

} // namespace
} // namespace KAV
