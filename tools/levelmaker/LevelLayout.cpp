#include "tools/levelmaker/LevelLayout.h"

#include <algorithm>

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

std::optional<LevelLayout> LevelLayout::For(const Clues& clues, bool tutorial)
{
    LevelLayout layout;
    layout.columns = clues.width;
    layout.rows = clues.height;
    layout.rowClueRoom = ScreenRules::ClueRoom(clues.MostRowNumbers());
    layout.columnClueRoom = ScreenRules::ClueRoom(clues.MostColumnNumbers());
    const int longerSide = std::max(clues.width, clues.height);
    layout.bonuses =
        tutorial ? 0u : static_cast<unsigned>(std::max(1, longerSide / ScreenRules::kBlockCells));
    const int areaWidth = ScreenRules::kAreaRight - ScreenRules::kAreaLeft;
    const int areaHeight = ScreenRules::kAreaBottom - ScreenRules::kAreaTop;
    for (layout.cellSize = ScreenRules::PreferredCellSize(longerSide);
         layout.cellSize >= ScreenRules::kSmallestCell; --layout.cellSize) {
        const int totalWidth = layout.rowClueRoom + layout.BoardWidth();
        const int totalHeight = layout.columnClueRoom + layout.BoardHeight();
        if (totalWidth > areaWidth || totalHeight > areaHeight)
            continue;
        // Whole-pixel board corner, so cells and clue numbers land on pixels.
        const int boardLeft =
            ScreenRules::kAreaLeft + (areaWidth - totalWidth) / 2 + layout.rowClueRoom;
        const int boardTop =
            ScreenRules::kAreaTop + (areaHeight - totalHeight) / 2 + layout.columnClueRoom;
        layout.positionX = boardLeft + layout.BoardWidth() * 0.5;
        layout.positionY = boardTop + layout.BoardHeight() * 0.5;
        return layout;
    }
    return std::nullopt;
}

} // namespace levelmaker
