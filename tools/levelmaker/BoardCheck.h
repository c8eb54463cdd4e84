#pragma once
// Whether a level's board can be read on the 1024 by 768 screen: the board itself 8 px clear
// of the window's edges, left of the HUD strip and on whole pixels, and every clue number
// (its pixels as the game draws them with the clue font) 8 px clear of the edges, inside its
// clue area, clear of the board and of the HUD strip, a column's number inside its column
// with a clear pixel beside each column line, 5 px from the numbers beside it in its row and
// in the neighbouring columns and 2 px from any other neighbour; the board, its clue areas
// and their numbers 8 px clear of every HUD control.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelmaker/BoardData.h"
#include "tools/levelmaker/ClueFont.h"
#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/LevelLayout.h"

namespace levelmaker {

enum class BoardRule {
    BoardOnScreen,
    BoardOnWholePixels,
    BlockPictureAtItsSize,
    NumberOnScreen,
    NumberInClueArea,
    NumberClearOfBoard,
    NumberClearOfHud,
    NumbersApart,
    NumberInsideItsColumn,
    ClearOfHudControls,
};

[[nodiscard]] const char* RuleName(BoardRule rule);

struct BoardProblem {
    BoardRule rule;
    std::string detail;
};

// One clue number where the game draws it.
struct NumberBox {
    bool row = false; // a row number (left of the board) or a column number (above it)
    int line = 0;
    int index = 0; // within the line, from the outermost
    int value = 0;
    PixelBox box;
};

// A level as the check sees it: the geometry of its settings, its clues and the block
// sprite it names.
struct CheckedLevel {
    LevelLayout layout;
    Clues clues;
    std::string blockPicture; // resource name
    double blockWidth = 0;
    double blockHeight = 0;
};

class BoardCheck {
public:
    // Clear pixels between two numbers: side by side (two numbers of one row, or of two
    // neighbouring columns at the same height), and otherwise.
    static constexpr double kSideBySideGap = 5;
    static constexpr double kLeastGap = 2;
    // Clear pixels between a column's numbers and its lines.
    static constexpr double kLineClearance = 1;
    // Pixels kept free between the board or its numbers and the window's edges, and between
    // the board, its clue areas or their numbers and the HUD controls.
    static constexpr int kEdgeClearance = 8;
    static constexpr double kHudClearance = 8;

    [[nodiscard]] static std::vector<NumberBox> NumberBoxes(const LevelLayout& layout,
                                                            const Clues& clues,
                                                            const BoardData& data);
    // The geometric rules, with the board and its numbers kept `inset` pixels inside the
    // window's edges (the level maker may keep a wider margin). One problem per broken rule.
    [[nodiscard]] static std::vector<BoardProblem> Check(const LevelLayout& layout,
                                                         const Clues& clues,
                                                         const BoardData& data,
                                                         int inset = kEdgeClearance);
    // Reads a level file as the game reads its settings and cells.
    [[nodiscard]] static std::optional<CheckedLevel> ReadLevel(const std::filesystem::path& file,
                                                               std::string& error);
    // Every rule, the block picture's own size (the PNG under the resource folder) included.
    [[nodiscard]] static std::vector<BoardProblem> CheckLevel(const CheckedLevel& level,
                                                              const BoardData& data,
                                                              const std::filesystem::path& resources);
};

} // namespace levelmaker
