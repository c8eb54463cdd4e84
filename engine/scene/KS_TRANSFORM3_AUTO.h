#pragma once
// A transform whose position can be given as fractions of the screen: auto_x and auto_y, read
// from a description and turned into pixels with the game's current screen size.

#include <pugixml.hpp>

#include "engine/core/KS_TRANSFORM3.h"

namespace KAV {

struct KS_TRANSFORM3_AUTO : KS_TRANSFORM3 {
    float autoX = 0.0f; // fraction of the screen width
    float autoY = 0.0f; // fraction of the screen height

    KS_TRANSFORM3_AUTO() = default;
    KS_TRANSFORM3_AUTO(const KS_TRANSFORM3_AUTO&) = default;
    // Copies every field but the transform's reserved word, as the transform's own copy does.
    KS_TRANSFORM3_AUTO& operator=(const KS_TRANSFORM3_AUTO& other);

    // The node's text as the twelve-number transform text; then the attribute "auto_x", when
    // present, sets auto_x and position x := auto_x x the screen width; "auto_y" likewise with
    // the height.
    void Load(const pugi::xml_node& node);

    // The screen size that the fractions refer to: 1024 by 768 until start-up sets it.
    static void SetScreenSize(float width, float height);
    [[nodiscard]] static float ScreenWidth();
    [[nodiscard]] static float ScreenHeight();
};

} // namespace KAV
