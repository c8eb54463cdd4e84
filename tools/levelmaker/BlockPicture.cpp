#include "tools/levelmaker/BlockPicture.h"

#include <stb_image_write.h>

#include "tools/levelmaker/BoardData.h"

namespace levelmaker {

namespace {

// Whether the pixel at `at` along one axis lies on a line: the block line in the gap at
// either end, or the grid line `shift` pixels after every inner cell boundary.
enum class Line { None, Grid, Block };

Line LineAt(int at, int cellSize, int blockCells, int gap, int shift)
{
    const int side = BlockPicture::SideFor(cellSize, blockCells, gap);
    if (at < gap || at >= side - gap)
        return Line::Block;
    for (int boundary = 1; boundary < blockCells; ++boundary) {
        if (at == gap + boundary * cellSize + shift)
            return Line::Grid;
    }
    return Line::None;
}

} // namespace

BlockPicture BlockPicture::Draw(int cellSize, int blockCells, int gap)
{
    BlockPicture picture;
    picture.cellSize = cellSize;
    picture.blockCells = blockCells;
    picture.gap = gap;
    const int side = picture.Side();
    picture.pixels.assign(static_cast<std::size_t>(side * side), kPaper);
    for (int y = 0; y < side; ++y) {
        // Rows: the line is the first pixel row of the lower cell; columns: the last pixel
        // column of the left cell.
        const Line across = LineAt(y, cellSize, blockCells, gap, 0);
        for (int x = 0; x < side; ++x) {
            const Line down = LineAt(x, cellSize, blockCells, gap, -1);
            std::uint32_t& pixel = picture.pixels[static_cast<std::size_t>(y * side + x)];
            if (across == Line::Block || down == Line::Block)
                pixel = kBlockLine;
            else if (across == Line::Grid || down == Line::Grid)
                pixel = kGridLine;
        }
    }
    return picture;
}

std::string BlockPicture::ResourceName(int cellSize)
{
    return "data/share/image/gameplay block_" + std::to_string(cellSize) + ".png";
}

bool BlockPicture::Write(const std::filesystem::path& resources, std::string& error) const
{
    const std::filesystem::path path = BoardData::PathOf(resources, ResourceName(cellSize));
    std::error_code failure;
    std::filesystem::create_directories(path.parent_path(), failure);
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    for (std::uint32_t pixel : pixels) {
        rgb.push_back(static_cast<unsigned char>(pixel >> 16));
        rgb.push_back(static_cast<unsigned char>(pixel >> 8));
        rgb.push_back(static_cast<unsigned char>(pixel));
    }
    const int side = Side();
    if (stbi_write_png(path.c_str(), side, side, 3, rgb.data(), side * 3) == 0) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace levelmaker
