#pragma once
// What the game's own data files say about the board's surroundings, read from a resource
// folder as the game reads it: the depth of the two clue areas (the ambient file), where the
// clue numbers stand beside the board (the numbers file), the clue font's metrics and where
// the HUD controls stand (the control files). The level maker lays the boards out by these
// figures and checks the levels against them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelmaker/ClueFont.h"

namespace levelmaker {

// A control of the HUD strip where the game draws it: its name in messages and the pixels
// of its picture (a button's picture with its glow, the score with the most digits it shows).
struct HudControl {
    std::string name;
    PixelBox box;
};

// The defaults are the shipped data's figures.
struct BoardData {
    // Depth in pixels of the clue area left of the board (row numbers) and above it.
    int leftAreaDepth = 290;
    int upAreaDepth = 250;
    // The row numbers: the nearest one's centre rowFirstShift pixels left of the board,
    // the others rowInterval further out each; rowAlongShift moves them along the row.
    double rowFirstShift = 16;
    double rowAlongShift = 0;
    int rowInterval = 22;
    double columnFirstShift = 14;
    double columnAlongShift = 0;
    int columnInterval = 18;
    ClueFont rowFont = ClueFont::Builtin();
    ClueFont columnFont = ClueFont::Builtin();
    std::vector<HudControl> hudControls = {
        {"the tool toggle", {820, 98, 964, 170}}, {"the hint bulb", {880, 242, 976, 338}},
        {"the store button", {856, 218, 928, 290}}, {"the pause button", {928, 0, 976, 48}},
        {"the reset-selection button", {896, 368, 960, 432}},
        {"the error panel", {846, 566, 1010, 630}}, {"the score", {895, 482, 961, 501}}};

    // The left edge of the leftmost HUD control.
    [[nodiscard]] double HudLeft() const;

    // The files named by the gameplay file "data/share/main/other gameplay.xml" under the
    // resource folder; nothing (with the reason) when one is missing or malformed.
    [[nodiscard]] static std::optional<BoardData> Load(const std::filesystem::path& resources,
                                                       std::string& error);
    // A resource name ("group path" + blank + "file") as a path under the resource folder.
    [[nodiscard]] static std::filesystem::path PathOf(const std::filesystem::path& resources,
                                                      const std::string& resourceName);
};

} // namespace levelmaker
