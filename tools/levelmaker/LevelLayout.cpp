#include "tools/levelmaker/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/levelmaker/BoardCheck.h"
#include "tools/levelmaker/BoardData.h"

namespace levelmaker {

namespace {

int BlocksAlong(int cells, int blockCells)
{
    return (cells + blockCells - 1) / blockCells;
}

int BoardLength(int cells, int blockCells, int cellSize, int shift)
{
    const int blocks = BlocksAlong(cells, blockCells);
    return blocks * blockCells * cellSize - (blocks + 1) * shift;
}

} // namespace

int ScreenRules::PreferredCellSize(int longerSide)
{
    if (longerSide <= 5)
        return 56;
    if (longerSide <= 10)
        return 40;
    if (longerSide <= 15)
        return 30;
    if (longerSide <= 20)
        return 24;
    return 20;
}

int LevelLayout::BoardWidth() const
{
    return BoardLength(columns, blockCells, cellSize, shift);
}
int LevelLayout::BoardHeight() const
{
    return BoardLength(rows, blockCells, cellSize, shift);
}
int LevelLayout::CellsWidth() const
{
    return BoardWidth() - (BlocksAlong(columns, blockCells) * blockCells - columns) * cellSize;
}
int LevelLayout::CellsHeight() const
{
    return BoardHeight() - (BlocksAlong(rows, blockCells) * blockCells - rows) * cellSize;
}

namespace {

// The cell sizes to try, the preferred one first, then smaller ones, then larger ones.
std::vector<int> CandidateCellSizes(int preferred)
{
    std::vector<int> sizes;
    for (int size = preferred; size >= ScreenRules::kSmallestCell; --size)
        sizes.push_back(size);
    for (int size = preferred + 1; size <= ScreenRules::kLargestCell; ++size)
        sizes.push_back(size);
    return sizes;
}

// Where the board's near edge goes along one axis of the area [start, end): the clue area
// before the cells at its full depth when that fits, else cut to the room the cells leave
// (the area then runs on to the screen's edge), the two together centred, as the paper of
// the cells and their clue areas is one sheet on the screen; the whole board, with the part
// of a last block that the grid does not fill, kept inside the area too. Nothing when the
// board does not fit.
std::optional<int> PlaceAlong(int start, int end, int areaDepth, int cells, int board)
{
    const int room = std::min(areaDepth, end - start - cells);
    if (room < 0)
        return std::nullopt;
    const int near = std::min(start + (end - start - (room + cells)) / 2 + room, end - board);
    if (near < start)
        return std::nullopt;
    return near;
}

} // namespace

std::optional<LevelLayout> LevelLayout::For(const Clues& clues, bool tutorial)
{
    return For(clues, tutorial, BoardData{});
}

std::optional<LevelLayout> LevelLayout::For(const Clues& clues, bool tutorial,
                                            const BoardData& data, std::string* why)
{
    LevelLayout layout;
    layout.columns = clues.width;
    layout.rows = clues.height;
    const int longerSide = std::max(clues.width, clues.height);
    layout.bonuses =
        tutorial ? 0u : static_cast<unsigned>(std::max(1, longerSide / ScreenRules::kBlockCells));
    // The board and its clue areas stay left of the HUD controls, with room to spare.
    const int areaRight =
        std::min(ScreenRules::kAreaRight,
                 static_cast<int>(std::floor(data.HudLeft() - BoardCheck::kHudClearance)));
    for (const int cellSize : CandidateCellSizes(ScreenRules::PreferredCellSize(longerSide))) {
        layout.cellSize = cellSize;
        // Whole-pixel board corner, so the block pictures, cells and clue numbers land on
        // pixels.
        const std::optional<int> boardLeft =
            PlaceAlong(ScreenRules::kAreaLeft, areaRight, data.leftAreaDepth,
                       layout.CellsWidth(), layout.BoardWidth());
        const std::optional<int> boardTop =
            PlaceAlong(ScreenRules::kAreaTop,
                       tutorial ? ScreenRules::kTutorialAreaBottom : ScreenRules::kAreaBottom,
                       data.upAreaDepth, layout.CellsHeight(), layout.BoardHeight());
        const bool preferred = cellSize == ScreenRules::PreferredCellSize(longerSide);
        if (!boardLeft || !boardTop) {
            if (preferred && why)
                *why = std::to_string(cellSize) + " px cells: the board does not fit the screen";
            continue;
        }
        layout.positionX = *boardLeft + layout.BoardWidth() * 0.5;
        layout.positionY = *boardTop + layout.BoardHeight() * 0.5;
        const std::vector<BoardProblem> problems =
            BoardCheck::Check(layout, clues, data, ScreenRules::kMargin);
        if (problems.empty())
            return layout;
        if (preferred && why) {
            *why = std::to_string(cellSize) + " px cells:";
            for (const BoardProblem& problem : problems)
                *why += std::string(" ") + RuleName(problem.rule) + ": " + problem.detail + ";";
        }
    }
    return std::nullopt;
}

} // namespace levelmaker
