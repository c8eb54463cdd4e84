/*
 * Checks that a level's board and clue numbers are placed legibly on the game's screen. ReadLevel
 * turns a level file into a layout and the clues worked out from its cells; NumberBoxes lays those
 * clues out as pixel boxes the way the game does; Check runs the rules over the boxes, and
 * CheckLevel adds a test of the block picture. The rule functions share one Findings object, which
 * keeps a single entry per broken rule. The placing sums here have to follow the game's, or the
 * findings describe a board that nobody sees.
 */
#include "tools/levelmaker/BoardCheck.h"

#include <cmath>
#include <map>
#include <sstream>

#include <pugixml.hpp>
#include <stb_image.h>

#include "tools/levelmaker/BlockPicture.h"

namespace levelmaker {

namespace {

// The centre of line `line` along the board, block gaps included, as the game's clue view
// places it (the block shift comes before the first line of every block).
double LineCentre(double origin, double alongShift, int line, int cellSize, int blockCells,
                  int shift)
{
    double position = origin + alongShift;
    for (int i = 0; i <= line; ++i) {
        if (blockCells != 0 && i % blockCells == 0)
            position -= shift;
        if (i < line)
            position += cellSize;
    }
    return std::trunc(position + cellSize * 0.5);
}

// Lines count from 0 in the code but from 1 in the messages.
std::string Describe(const NumberBox& number)
{
    return std::string(number.row ? "row " : "column ") + std::to_string(number.line + 1) +
           ", number " + std::to_string(number.value);
}

// Collects the first example of each broken rule and counts the rest.
class Findings {
public:
    void Add(BoardRule rule, const std::string& detail)
    {
        // try_emplace leaves an entry that is already there untouched, so the first detail stays
        // and later ones only raise the count: three finds of one rule read as the first detail
        // "(and 2 more)".
        auto [entry, added] = m_found.try_emplace(rule, Entry{detail, 0});
        if (!added)
            ++entry->second.more;
    }
    [[nodiscard]] std::vector<BoardProblem> Problems() const
    {
        std::vector<BoardProblem> problems;
        // The map is sorted by rule, so problems come out in the order of the enum, not in the
        // order they were found.
        for (const auto& [rule, entry] : m_found) {
            problems.push_back(
                {rule, entry.detail + (entry.more > 0
                                           ? " (and " + std::to_string(entry.more) + " more)"
                                           : std::string())});
        }
        return problems;
    }

private:
    struct Entry {
        std::string detail;
        int more = 0;
    };
    std::map<BoardRule, Entry> m_found;
};

// The board as the player sees it: its cells, with the block lines round them.
PixelBox BoardBox(const LevelLayout& layout)
{
    return {layout.BoardLeft(), layout.BoardTop(), layout.BoardLeft() + layout.CellsWidth(),
            layout.BoardTop() + layout.CellsHeight()};
}

std::string Pixels(double amount)
{
    return std::to_string(static_cast<int>(amount)) + " px";
}

// The screen given to the check is the window narrowed by the edge clearance.
std::string TooNearTheEdge(const PixelBox& screen)
{
    // The left edge of the narrowed screen starts at 0 plus the clearance, so it is the clearance
    // itself.
    return " comes within " + Pixels(screen.left) + " of the window's edge";
}

void CheckBoard(const LevelLayout& layout, const PixelBox& screen, Findings& findings)
{
    const PixelBox board = BoardBox(layout);
    // Both findings fall under one rule, and the HUD strip is looked at only when the board keeps
    // clear of the window's edges.
    if (!board.Inside(screen))
        findings.Add(BoardRule::BoardOnScreen, "the board" + TooNearTheEdge(screen));
    else if (board.right > ScreenRules::kScreenWidth - ScreenRules::kHudWidth)
        findings.Add(BoardRule::BoardOnScreen, "the board reaches into the HUD strip");
    if (board.left != std::floor(board.left) || board.top != std::floor(board.top))
        findings.Add(BoardRule::BoardOnWholePixels, "the board's corner is not a whole pixel");
}

void CheckNumber(const NumberBox& number, const LevelLayout& layout, const BoardData& data,
                 const PixelBox& screen, Findings& findings)
{
    const PixelBox board = BoardBox(layout);
    // Row clues have the strip left of the board, as high as the board; column clues have the
    // strip above it, as wide as the board. The tests below are independent, so one number can
    // break several rules.
    const PixelBox area =
        number.row ? PixelBox{board.left - data.leftAreaDepth, board.top, board.left, board.bottom}
                   : PixelBox{board.left, board.top - data.upAreaDepth, board.right, board.top};
    const std::string what = Describe(number);
    if (!number.box.Inside(screen))
        findings.Add(BoardRule::NumberOnScreen, what + TooNearTheEdge(screen));
    if (!number.box.Inside(area))
        findings.Add(BoardRule::NumberInClueArea, what + " stands outside its clue area");
    if (number.box.Overlaps(board))
        findings.Add(BoardRule::NumberClearOfBoard, what + " covers the board");
    if (number.box.right > ScreenRules::kScreenWidth - ScreenRules::kHudWidth)
        findings.Add(BoardRule::NumberClearOfHud, what + " reaches into the HUD strip");
}

// Two numbers that a reader takes in one glance along a line: neighbours in one row, or
// numbers of neighbouring columns at the same height.
bool SideBySide(const NumberBox& a, const NumberBox& b)
{
    if (a.row != b.row)
        return false;
    // Within a row clue the numbers follow each other across, so the next index is the neighbour.
    // Column clues stack their numbers upwards, so the neighbour stands in the next column and
    // must share some height; boxes that merely touch at top or bottom do not count.
    if (a.row)
        return a.line == b.line && std::abs(a.index - b.index) == 1;
    return std::abs(a.line - b.line) == 1 && a.box.top < b.box.bottom && b.box.top < a.box.bottom;
}

void CheckSpacing(const std::vector<NumberBox>& numbers, Findings& findings)
{
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            const NumberBox& a = numbers[i];
            const NumberBox& b = numbers[j];
            // Row and column numbers are not compared with each other, nor are lines that are two
            // or more apart.
            if (a.row != b.row || std::abs(a.line - b.line) > 1)
                continue;
            const double gap = a.box.Gap(b.box);
            // Numbers read in one glance have their own least gap; other pairs, such as two
            // numbers stacked in one column, are held to the general one. A gap of exactly the
            // least passes.
            const double least =
                SideBySide(a, b) ? BoardCheck::kSideBySideGap : BoardCheck::kLeastGap;
            if (gap >= least)
                continue;
            std::ostringstream detail;
            detail << Describe(a) << " and " << Describe(b) << " stand " << gap
                   << " px apart, not " << least;
            findings.Add(BoardRule::NumbersApart, detail.str());
        }
    }
}

// The pixels of column `column` that its numbers may take: a clear pixel kept beside the
// line at either side, which continue the board's lines (a grid line on the left cell's last
// pixel, a block line in the gap between two blocks and round the board).
PixelBox ColumnInterior(const LevelLayout& layout, int column)
{
    const int cell = layout.cellSize;
    // The same left edge as LineCentre works out, without the along shift: one shift before the
    // board and one for each block already passed. With the board at 100, cells of 20, blocks of 5
    // and shift -2, column 5 starts at 100 + 2 + 100 + 2 = 204. The division needs blockCells to
    // be at least 1, which ReadLevel ensures.
    const double corner = layout.BoardLeft() - layout.shift + column * cell -
                          (column / layout.blockCells) * layout.shift;
    const bool blockLineRight =
        (column + 1) % layout.blockCells == 0 || column + 1 == layout.columns;
    // A block line lies in the gap after the cell, a grid line on the cell's own last pixel. In
    // the example above, column 4 runs from 182 and its line starts at 202, the cell's full width;
    // column 5 runs from 204 and its line is at 223, one pixel sooner.
    const double lineRight = blockLineRight ? corner + cell : corner + cell - 1;
    // The huge top and bottom leave the height out of the test, so only the column's sides matter.
    return {corner + BoardCheck::kLineClearance, -1e9, lineRight - BoardCheck::kLineClearance,
            1e9};
}

void CheckColumns(const std::vector<NumberBox>& numbers, const LevelLayout& layout,
                  Findings& findings)
{
    for (const NumberBox& number : numbers) {
        if (!number.row && !number.box.Inside(ColumnInterior(layout, number.line)))
            findings.Add(BoardRule::NumberInsideItsColumn,
                         Describe(number) + " reaches a column line");
    }
}

PixelBox Grown(const PixelBox& box, double by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

void CheckHudControls(const LevelLayout& layout, const BoardData& data,
                      const std::vector<NumberBox>& numbers, Findings& findings)
{
    const PixelBox board = BoardBox(layout);
    // The clue areas are tested whole, even where no number stands, and the numbers again on their
    // own, since one may stand outside its area.
    std::vector<std::pair<std::string, PixelBox>> parts = {
        {"the board", board},
        {"the row clue area", {board.left - data.leftAreaDepth, board.top, board.left, board.bottom}},
        {"the column clue area", {board.left, board.top - data.upAreaDepth, board.right, board.top}}};
    for (const NumberBox& number : numbers)
        parts.emplace_back(Describe(number), number.box);
    for (const auto& [what, box] : parts) {
        for (const HudControl& control : data.hudControls) {
            // Growing the box by the clearance turns "comes too near" into a plain overlap test.
            if (Grown(box, BoardCheck::kHudClearance).Overlaps(control.box))
                findings.Add(BoardRule::ClearOfHudControls,
                             what + " comes within " + Pixels(BoardCheck::kHudClearance) +
                                 " of " + control.name);
        }
    }
}

bool ReadPair(const pugi::xml_node& node, const char* name, double& first, double& second)
{
    // A missing attribute reads as an empty text, which fails like a malformed one. Reading
    // doubles lets a value such as "20.5" through to ReadLevel, which can then refuse it instead
    // of cutting it to 20.
    std::istringstream text(node.attribute(name).value());
    return static_cast<bool>(text >> first >> second);
}

} // namespace

const char* RuleName(BoardRule rule)
{
    // A new rule needs its own case here, or it is shown as "?".
    switch (rule) {
    case BoardRule::BoardOnScreen: return "board clear of the window's edges";
    case BoardRule::BoardOnWholePixels: return "board on whole pixels";
    case BoardRule::BlockPictureAtItsSize: return "block picture at its own size";
    case BoardRule::NumberOnScreen: return "clue number clear of the window's edges";
    case BoardRule::NumberInClueArea: return "clue number inside its clue area";
    case BoardRule::NumberClearOfBoard: return "clue number clear of the board";
    case BoardRule::NumberClearOfHud: return "clue number clear of the HUD strip";
    case BoardRule::NumbersApart: return "clue numbers apart";
    case BoardRule::NumberInsideItsColumn: return "column number inside its column";
    case BoardRule::ClearOfHudControls: return "board and clues clear of the HUD controls";
    }
    return "?";
}

std::vector<NumberBox> BoardCheck::NumberBoxes(const LevelLayout& layout, const Clues& clues,
                                               const BoardData& data)
{
    std::vector<NumberBox> boxes;
    const auto addLine = [&](bool row, int line, const Clue& clue) {
        // A line without filled cells shows a single 0.
        const Clue shown = clue.empty() ? Clue{0} : clue;
        const int count = static_cast<int>(shown.size());
        // The position along the line is the same for all numbers of a clue, so it is worked out
        // once; only the distance from the board changes below.
        const double along =
            row ? LineCentre(layout.BoardTop(), data.rowAlongShift, line, layout.cellSize,
                             layout.blockCells, layout.shift)
                : LineCentre(layout.BoardLeft(), data.columnAlongShift, line, layout.cellSize,
                             layout.blockCells, layout.shift);
        for (int index = 0; index < count; ++index) {
            // The last number stands nearest the board and the earlier ones further out: three
            // numbers at an interval of 20 get 40, 20 and 0.
            const int outward = (count - 1 - index) * (row ? data.rowInterval : data.columnInterval);
            NumberBox number{row, line, index, shown[static_cast<std::size_t>(index)], {}};
            const std::string text = std::to_string(number.value);
            // Row numbers move left from the board and keep their y; column numbers move up and
            // keep their x. Each kind is measured with its own font.
            if (row) {
                const double x = std::trunc(layout.BoardLeft() - data.rowFirstShift - outward);
                number.box = data.rowFont.CentredBox(text, x, along);
            } else {
                const double y = std::trunc(layout.BoardTop() - data.columnFirstShift - outward);
                number.box = data.columnFont.CentredBox(text, along, y);
            }
            boxes.push_back(number);
        }
    };
    for (int row = 0; row < static_cast<int>(clues.rows.size()); ++row)
        addLine(true, row, clues.rows[static_cast<std::size_t>(row)]);
    for (int column = 0; column < static_cast<int>(clues.columns.size()); ++column)
        addLine(false, column, clues.columns[static_cast<std::size_t>(column)]);
    return boxes;
}

std::vector<BoardProblem> BoardCheck::Check(const LevelLayout& layout, const Clues& clues,
                                            const BoardData& data, int inset)
{
    // Shrinking the screen by the inset on all four sides makes the edge rules simple containment
    // tests.
    const PixelBox screen{static_cast<double>(inset), static_cast<double>(inset),
                          static_cast<double>(ScreenRules::kScreenWidth - inset),
                          static_cast<double>(ScreenRules::kScreenHeight - inset)};
    Findings findings;
    CheckBoard(layout, screen, findings);
    const std::vector<NumberBox> numbers = NumberBoxes(layout, clues, data);
    for (const NumberBox& number : numbers)
        CheckNumber(number, layout, data, screen, findings);
    CheckSpacing(numbers, findings);
    CheckColumns(numbers, layout, findings);
    CheckHudControls(layout, data, numbers, findings);
    return findings.Problems();
}

std::optional<CheckedLevel> BoardCheck::ReadLevel(const std::filesystem::path& file,
                                                  std::string& error)
{
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) {
        error = "cannot be read";
        return std::nullopt;
    }
    // pugixml hands out empty nodes for missing elements, so a file without settings needs no test
    // here: the first ReadPair fails on it.
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node settings = root.child("settings");
    double cellWidth = 0, cellHeight = 0, columns = 0, rows = 0, blockColumns = 0,
           blockRows = 0, shiftX = 0, shiftY = 0;
    CheckedLevel level;
    if (!ReadPair(settings, "elSize", cellWidth, cellHeight) ||
        !ReadPair(settings, "grid", columns, rows) ||
        !ReadPair(settings, "block", blockColumns, blockRows) ||
        !ReadPair(settings, "shiftBlock", shiftX, shiftY) ||
        !ReadPair(settings, "position", level.layout.positionX, level.layout.positionY)) {
        error = "the settings lack a pair";
        return std::nullopt;
    }
    // The level maker writes square cells, square blocks and one shift for both axes.
    // Far beyond any real board, and small enough for the sums in whole numbers.
    constexpr double kLargest = 1000;
    const auto inRange = [&](double value, double least) {
        // Only whole numbers pass; NaN and infinity fail the comparisons. This has to come before
        // the casts to int below, since casting a double that does not fit is undefined.
        return value >= least && value <= kLargest && value == std::floor(value);
    };
    // The shift is tested by its size alone because it may be negative, which is what opens a gap
    // between blocks.
    if (cellWidth != cellHeight || blockColumns != blockRows || shiftX != shiftY ||
        !inRange(cellWidth, 1) || !inRange(blockColumns, 1) || !inRange(columns, 1) ||
        !inRange(rows, 1) || !inRange(std::abs(shiftX), 0)) {
        error = "the board is not one the level maker lays out";
        return std::nullopt;
    }
    level.layout.cellSize = static_cast<int>(cellWidth);
    level.layout.columns = static_cast<int>(columns);
    level.layout.rows = static_cast<int>(rows);
    level.layout.blockCells = static_cast<int>(blockColumns);
    level.layout.shift = static_cast<int>(shiftX);
    const pugi::xml_node block = settings.child("block");
    level.blockPicture = block.child_value("FILE");
    std::istringstream size(block.child_value("SIZE"));
    // Nothing is refused here if the size is missing or odd; CheckLevel compares it with the size
    // the block should have.
    size >> level.blockWidth >> level.blockHeight;

    std::vector<std::uint8_t> cells;
    // Cells are taken in document order, so an element's place in the file alone decides its grid
    // position. A missing type reads as 0 and gives an unfilled cell.
    for (const pugi::xml_node& cell : root.child("gElements").children())
        cells.push_back(cell.attribute("type").as_int() == 100 ? 1 : 0);
    // With both counts at most 1000, the product is at most 1,000,000 and fits an int.
    if (cells.size() != static_cast<std::size_t>(level.layout.columns * level.layout.rows)) {
        error = "the picture does not hold one cell per grid position";
        return std::nullopt;
    }
    Puzzle puzzle;
    puzzle.width = level.layout.columns;
    puzzle.height = level.layout.rows;
    puzzle.cells = cells;
    // The clues are derived from the cells, not read from the file, so they match the picture
    // being checked.
    level.clues = Clues::Of(puzzle);
    return level;
}

std::vector<BoardProblem> BoardCheck::CheckLevel(const CheckedLevel& level, const BoardData& data,
                                                 const std::filesystem::path& resources)
{
    // The picture's finding is appended to these, so it comes last whatever its place in the enum.
    std::vector<BoardProblem> problems = Check(level.layout, level.clues, data);
    const int side = level.layout.BlockFrameSize();
    int width = 0, height = 0, channels = 0;
    const std::filesystem::path picture = BoardData::PathOf(resources, level.blockPicture);
    std::ostringstream detail;
    // Only the first fault of the picture is told, in this order: unreadable, wrong pixel size,
    // then a sprite size that differs from the picture's. stbi_info reads the image's header
    // without decoding its pixels.
    if (stbi_info(picture.c_str(), &width, &height, &channels) == 0)
        detail << level.blockPicture << " cannot be read";
    else if (width != side || height != side)
        detail << level.blockPicture << " is " << width << " by " << height
               << " px, the block " << side << " px";
    else if (level.blockWidth != side || level.blockHeight != side)
        detail << "the block sprite is drawn " << level.blockWidth << " by "
               << level.blockHeight << " px, its picture " << side << " px";
    // An empty detail means that none of the cases above applied.
    if (!detail.str().empty())
        problems.push_back({BoardRule::BlockPictureAtItsSize, detail.str()});
    return problems;
}

} // namespace levelmaker
