/*
 * Renders puzzle packs onto one RGB canvas and saves it as a PNG. Write loads the font, sums the
 * height the packs need, then draws each pack's heading and its grid of tiles while y moves down
 * by the same heights. TextPainter decodes UTF-8 and measures and rasterises glyphs through
 * stb_truetype. Both text and pictures reach the pixels through Canvas, which clips at its edges.
 */
#include "tools/levelmaker/ContactSheet.h"

#include "tools/levelmaker/Difficulty.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace levelmaker {

namespace {

// Apart from kColumns these are pixels. Ten tiles and two margins make the sheet 10 * 150 + 2 * 20
// = 1540 wide; a tile is 120 + 48 + 10 = 178 high, its last 10 being the space above the next row.
constexpr int kColumns = 10;
constexpr int kTileWidth = 150;
constexpr int kPictureBox = 120;
constexpr int kTitleHeight = 48; // the title, and the line deductions under it
constexpr int kTileHeight = kPictureBox + kTitleHeight + 10;
constexpr int kHeadingHeight = 40;
constexpr int kMargin = 20;
constexpr float kTitlePixels = 14.0f;
constexpr float kHeadingPixels = 22.0f;

struct Colour {
    std::uint8_t r, g, b;
};
constexpr Colour kPaper{250, 248, 240};
constexpr Colour kEmptyCell{226, 230, 236};
constexpr Colour kFilledCell{36, 40, 56};
constexpr Colour kInk{20, 20, 20};
constexpr Colour kQuietInk{90, 90, 100};

// Pixels are three bytes each, row after row from the top with no padding, which is the layout
// SavePng describes with its stride of width * 3.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 3))
    {
        FillRect(0, 0, width, height, kPaper);
    }

    void FillRect(int x, int y, int w, int h, Colour colour)
    {
        // Clamping the bounds rather than relying on Blend's own test means the part of a
        // rectangle off the canvas costs no iterations.
        for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
            for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx)
                Blend(xx, yy, colour, 255);
        }
    }

    // Mixes the colour over what is already there, with coverage from 0 (pixel kept) to 255 (pixel
    // replaced). Ink of 20 over paper of 250 at coverage 128 gives (20 * 128 + 250 * 127) / 255 =
    // 134.
    void Blend(int x, int y, Colour colour, int coverage)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        std::uint8_t* pixel = &pixels_[static_cast<std::size_t>((y * width_ + x) * 3)];
        const std::uint8_t target[3] = {colour.r, colour.g, colour.b};
        for (int i = 0; i < 3; ++i)
            pixel[i] = static_cast<std::uint8_t>(
                (target[i] * coverage + pixel[i] * (255 - coverage)) / 255);
    }

    [[nodiscard]] bool SavePng(const std::filesystem::path& path) const
    {
        return stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Code points of a UTF-8 text; malformed bytes become '?'.
std::vector<int> CodePoints(const std::string& text)
{
    std::vector<int> points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the sequence's length: 0 for one byte, 110 for
        // two, 1110 for three, 11110 for four. A continuation byte found here matches none of them
        // and gets 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // Only one byte is consumed, so decoding picks up again at the very next one.
        if (length == 0 || i + length > text.size()) {
            points.push_back('?');
            ++i;
            continue;
        }
        // The shifted mask drops the length bits of the first byte, and each further byte adds six
        // bits. For C3 A9 the mask is 0x1F, leaving 3, and 3 * 64 + 0x29 is 0xE9.
        int point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Load must succeed before the other methods are used. font_ points into fontData_'s buffer, so
// that string has to stay unchanged for as long as text is drawn.
class TextPainter {
public:
    [[nodiscard]] bool Load(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        fontData_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        const auto* bytes = reinterpret_cast<const unsigned char*>(fontData_.data());
        // A file that cannot be opened reads as empty, and this test stops before stb_truetype is
        // given a buffer with no bytes.
        return !fontData_.empty() &&
               stbtt_InitFont(&font_, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) != 0;
    }

    [[nodiscard]] int Width(const std::string& text, float pixels) const
    {
        const float scale = stbtt_ScaleForPixelHeight(&font_, pixels);
        int width = 0;
        for (int point : CodePoints(text)) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, point, &advance, &bearing);
            // Each advance is cut to whole pixels separately, exactly as Draw moves its pen, so
            // the measured width equals the distance the pen travels.
            width += static_cast<int>(advance * scale);
        }
        return width;
    }

    // Draws text with its baseline at y, starting at x.
    void Draw(Canvas& canvas, const std::string& text, int x, int y, float pixels,
              Colour colour) const
    {
        const float scale = stbtt_ScaleForPixelHeight(&font_, pixels);
        for (int point : CodePoints(text)) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, point, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The box is relative to the pen on the baseline with y pointing down, so y0 is
            // negative for a glyph that rises above it. A space has an empty box and only moves
            // the pen.
            stbtt_GetCodepointBitmapBox(&font_, point, scale, scale, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                std::vector<unsigned char> glyph(static_cast<std::size_t>(w * h));
                stbtt_MakeCodepointBitmap(&font_, glyph.data(), w, h, w, scale, scale, point);
                for (int gy = 0; gy < h; ++gy) {
                    for (int gx = 0; gx < w; ++gx)
                        canvas.Blend(x + x0 + gx, y + y0 + gy, colour, glyph[gy * w + gx]);
                }
            }
            x += static_cast<int>(advance * scale);
        }
    }

    // The text, shortened with an ellipsis until it fits the width.
    [[nodiscard]] std::string Fitted(std::string text, float pixels, int width) const
    {
        if (Width(text, pixels) <= width)
            return text;
        // Measured with the dots attached, so the result fits as a whole. If even the dots are too
        // wide, the text runs out and they are returned alone.
        while (!text.empty() && Width(text + "...", pixels) > width) {
            unsigned char removed = 0;
            do { // one whole code point: its continuation bytes, then its first byte
                removed = static_cast<unsigned char>(text.back());
                // For a text ending in the bytes C3 A9, A9 has the top bits 10 and keeps the loop
                // going; C3 does not and ends it, so half a character is never left behind.
                text.pop_back();
            } while (!text.empty() && (removed & 0xC0) == 0x80);
        }
        return text + "...";
    }

private:
    std::string fontData_;
    stbtt_fontinfo font_{};
};

void DrawPicture(Canvas& canvas, const Puzzle& puzzle, int boxX, int boxY)
{
    // The largest whole-pixel cell that fits the box, at least 1. A 15x10 puzzle gets 120 / 15 =
    // 8, so its picture is 120 by 80 and starts (120 - 80) / 2 = 20 below the box's top.
    const int cell = std::max(1, kPictureBox / std::max(puzzle.width, puzzle.height));
    const int x0 = boxX + (kPictureBox - cell * puzzle.width) / 2;
    const int y0 = boxY + (kPictureBox - cell * puzzle.height) / 2;
    for (int row = 0; row < puzzle.height; ++row) {
        for (int column = 0; column < puzzle.width; ++column) {
            canvas.FillRect(x0 + column * cell, y0 + row * cell, cell, cell,
                            puzzle.IsFilled(column, row) ? kFilledCell : kEmptyCell);
        }
    }
}

int RowsOf(const PuzzlePack& pack)
{
    // Rounds up: 16 puzzles give (16 + 9) / 10 = 2 rows, and an empty pack gives 0.
    return (static_cast<int>(pack.puzzles.size()) + kColumns - 1) / kColumns;
}

// "pack03 - 16 puzzles, 15x10 15x15, median 34 deductions (28 to 45)": the folder,
// the count, the grid sizes and the spread of difficulty.
std::string Heading(const PuzzlePack& pack)
{
    std::vector<std::string> sizes;
    for (const PackPuzzle& entry : pack.puzzles) {
        const std::string size =
            std::to_string(entry.puzzle.width) + "x" + std::to_string(entry.puzzle.height);
        // Searching the list instead of using a set keeps the sizes in the order in which the pack
        // first uses them.
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
    }
    std::string heading = pack.folder + " - " + std::to_string(pack.puzzles.size()) + " puzzles,";
    for (const std::string& size : sizes)
        heading += " " + size;
    const PackDifficulty difficulty = Difficulty::OfPack(pack);
    char median[64];
    // %g prints a whole median without decimals and a halved one with them: 34 or 34.5.
    std::snprintf(median, sizeof median, ", median %g deductions (%d to %d)", difficulty.median,
                  difficulty.lowest, difficulty.highest);
    return heading + median;
}

// "68 deductions" under the title, and the pack's median beside its heading,
// so the curve through each pack can be seen at a glance.
std::string DeductionsOf(const Puzzle& puzzle)
{
    // The same measure that OfPack takes, so the numbers under the tiles are the ones the
    // heading's median is drawn from.
    return std::to_string(Difficulty::Measure(Clues::Of(puzzle)).lineDeductions) + " deductions";
}

void DrawCentred(Canvas& canvas, const TextPainter& text, const std::string& line, int tileX,
                 int baseline, Colour colour)
{
    // The 6 pixels held back leave about 3 on either side, so fitted titles of neighbouring tiles
    // do not run together.
    const std::string fitted = text.Fitted(line, kTitlePixels, kTileWidth - 6);
    const int x = tileX + (kTileWidth - text.Width(fitted, kTitlePixels)) / 2;
    text.Draw(canvas, fitted, x, baseline, kTitlePixels, colour);
}

} // namespace

bool ContactSheet::Write(const std::vector<PuzzlePack>& packs,
                         const std::filesystem::path& fontPath, const std::filesystem::path& output,
                         std::string& error)
{
    TextPainter text;
    if (!text.Load(fontPath)) {
        error = fontPath.string() + ": not a usable font";
        return false;
    }
    // This sum has to match the steps y takes in the drawing loop below; a height added in only
    // one of the two would cut off the last tiles or leave a blank strip.
    int height = kMargin;
    for (const PuzzlePack& pack : packs)
        height += kHeadingHeight + RowsOf(pack) * kTileHeight;
    Canvas canvas(2 * kMargin + kColumns * kTileWidth, std::max(height + kMargin, 2 * kMargin));
    int y = kMargin;
    for (const PuzzlePack& pack : packs) {
        text.Draw(canvas, Heading(pack), kMargin, y + 28, kHeadingPixels, kInk);
        y += kHeadingHeight;
        for (std::size_t i = 0; i < pack.puzzles.size(); ++i) {
            const Puzzle& puzzle = pack.puzzles[i].puzzle;
            // Puzzle 13 lands in column 3 of row 1, at x = 20 + 3 * 150 = 470 and 178 below the
            // pack's first row.
            const int tileX = kMargin + static_cast<int>(i % kColumns) * kTileWidth;
            const int tileY = y + static_cast<int>(i / kColumns) * kTileHeight;
            DrawPicture(canvas, puzzle, tileX + (kTileWidth - kPictureBox) / 2, tileY);
            // The stem is the file name without its extension.
            const std::string title =
                std::filesystem::path(pack.puzzles[i].levelFileName).stem().string() + " " +
                puzzle.title;
            // Baselines 20 and 38 below the picture keep both lines inside the 48 pixels of
            // kTitleHeight.
            DrawCentred(canvas, text, title, tileX, tileY + kPictureBox + 20, kInk);
            DrawCentred(canvas, text, DeductionsOf(puzzle), tileX, tileY + kPictureBox + 38,
                        kQuietInk);
        }
        y += RowsOf(pack) * kTileHeight;
    }
    // Drawing happens in memory, so the output path is first touched here, after the font has
    // loaded.
    if (!canvas.SavePng(output)) {
        error = output.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace levelmaker
