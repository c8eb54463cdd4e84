#pragma once
// The picture drawn under one block of cells, made for one cell size so that the game draws
// it pixel for pixel: paper, a 1 px grid line between every two cells and the 2 px block line
// round the block (the line stands in the gap between two blocks, which neighbouring blocks
// share). The board lays a block's cells out from 2 px inside the picture's corner; a grid
// line takes the last pixel column of the cell left of it and the first pixel row of the cell
// below it, where the clue areas draw their lines.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelmaker {

struct BlockPicture {
    static constexpr std::uint32_t kPaper = 0xF6F1E7;
    static constexpr std::uint32_t kGridLine = 0xD8D2C4;
    static constexpr std::uint32_t kBlockLine = 0x8A8474;

    int cellSize = 0;
    int blockCells = 0;
    int gap = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row

    // The picture's side: the block's cells and the gap on each side.
    [[nodiscard]] static int SideFor(int cellSize, int blockCells, int gap)
    {
        return blockCells * cellSize + 2 * gap;
    }
    [[nodiscard]] int Side() const { return SideFor(cellSize, blockCells, gap); }
    [[nodiscard]] std::uint32_t At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y * Side() + x)];
    }

    [[nodiscard]] static BlockPicture Draw(int cellSize, int blockCells, int gap);
    // The picture's resource name in the shared gameplay picture group, by cell size.
    [[nodiscard]] static std::string ResourceName(int cellSize);
    // Writes it as a PNG under the resource folder where ResourceName finds it.
    [[nodiscard]] bool Write(const std::filesystem::path& resources, std::string& error) const;
};

} // namespace levelmaker
