#pragma once
// Where a puzzle's board stands on the 1024 by 768 screen and how large its
// cells are. The board is cut into blocks of 5 by 5 cells with a small gap
// between them; the cell size comes from the grid size; the board and its
// clue areas (row numbers to the left, column numbers above) are centred
// together in the part of the screen left of the HUD controls at the right.
// Where a clue area is deeper than the screen leaves room for, it is cut at the
// screen's edge, and the board moves so that its numbers still fit; where the
// numbers crowd each other or cannot fit, other cell sizes are tried.

#include <optional>
#include <string>

#include "tools/levelmaker/Clues.h"

namespace levelmaker {

struct BoardData;

// The numbers the layout rests on. Where the clue numbers stand comes from the
// game's own data (BoardData); the kClue figures here are the least that any
// readable numbers file has, for a lower bound of the room clues take.
struct ScreenRules {
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;
    static constexpr int kMargin = 16;    // kept free along every screen edge
    static constexpr int kHudWidth = 176; // strip at the right kept for the HUD controls
    static constexpr int kBlockCells = 5;
    static constexpr int kBlockGap = 2; // pixels between blocks ("shiftBlock" is its negative)
    static constexpr int kClueFirstShift = 14;
    static constexpr int kClueInterval = 20;
    static constexpr int kClueHalfExtent = 10; // half the width or height of a two-digit number
    static constexpr int kSmallestCell = 20;
    static constexpr int kLargestCell = 56;

    // The free area the board and its clues must fit in.
    static constexpr int kAreaLeft = kMargin;
    static constexpr int kAreaTop = kMargin;
    static constexpr int kAreaRight = kScreenWidth - kHudWidth - kMargin;
    static constexpr int kAreaBottom = kScreenHeight - kMargin;
    // A lesson's step panel stands below its board (its top at y 593): tutorial boards end
    // above it, so no cell of a lesson hides under its instructions.
    static constexpr int kTutorialAreaBottom = 593 - kMargin / 2;

    // The least room that this many numbers in a line take beside the board.
    [[nodiscard]] static constexpr int ClueRoom(int numbers)
    {
        return kClueFirstShift + (numbers - 1) * kClueInterval + kClueHalfExtent;
    }
    // The preferred cell size for a grid whose longer side has this many cells.
    [[nodiscard]] static int PreferredCellSize(int longerSide);
};

struct LevelLayout {
    int cellSize = 0;
    int columns = 0;
    int rows = 0;
    int blockCells = ScreenRules::kBlockCells;
    int shift = -ScreenRules::kBlockGap; // the same on both axes
    double positionX = 0;                // the board's centre
    double positionY = 0;
    unsigned bonuses = 0;

    // The board's size as the game derives it from the level's settings.
    [[nodiscard]] int BoardWidth() const;
    [[nodiscard]] int BoardHeight() const;
    // The part of the board the cells take: a last block that the grid does not fill ends
    // after its last cell and block line.
    [[nodiscard]] int CellsWidth() const;
    [[nodiscard]] int CellsHeight() const;
    [[nodiscard]] double BoardLeft() const { return positionX - BoardWidth() * 0.5; }
    [[nodiscard]] double BoardTop() const { return positionY - BoardHeight() * 0.5; }
    // The frame drawn around one block: its cells and the gap on each side.
    [[nodiscard]] int BlockFrameSize() const { return blockCells * cellSize - 2 * shift; }

    // The layout of a puzzle with these clues beside the clue areas, numbers and
    // clue font of `data`; nothing when no cell size lets the board and its clues
    // pass the board check on the screen, and then `why`, when given, tells what
    // fails at the preferred cell size. Tutorial puzzles get no bonus cells.
    [[nodiscard]] static std::optional<LevelLayout> For(const Clues& clues, bool tutorial,
                                                        const BoardData& data,
                                                        std::string* why = nullptr);
    // The same beside the shipped data's built-in figures.
    [[nodiscard]] static std::optional<LevelLayout> For(const Clues& clues, bool tutorial);
};

} // namespace levelmaker
