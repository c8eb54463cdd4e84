// The level files the tool writes, read back the way the game reads them:
// the settings, the sprites, one cell per grid position in row-major order,
// and a board that, with its clue numbers, fits the 1024 by 768 screen.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <pugixml.hpp>

#include "tools/levelmaker/BlockPicture.h"
#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/LevelLayout.h"
#include "tools/levelmaker/LevelWriter.h"
#include "tools/levelmaker/PuzzleReader.h"
#include "tools/levelmaker/PuzzleSet.h"

namespace lm = levelmaker;
using lm::ScreenRules;

namespace {

struct Pair {
    double x = 0;
    double y = 0;
};

// Parses the attribute as two numbers separated by white space. pugixml gives an empty string for
// a missing attribute, so a missing attribute and one with a single number trip the same
// expectation. The failure is not fatal; the caller goes on with the unread part at 0.
Pair ReadPair(pugi::xml_node node, const char* attribute)
{
    std::istringstream text(node.attribute(attribute).value());
    Pair pair;
    text >> pair.x >> pair.y;
    EXPECT_FALSE(text.fail()) << attribute << " holds two numbers";
    return pair;
}

// The board geometry as the game derives it from a level's settings.
struct Board {
    // The small-pack test expects a negative shift, which is why the formulas here subtract it:
    // taking away a negative number widens the board and opens a gap between blocks.
    Pair cell, grid, block, shift, position;
    double width = 0, height = 0, left = 0, top = 0;

    explicit Board(pugi::xml_node settings)
        : cell(ReadPair(settings, "elSize")), grid(ReadPair(settings, "grid")),
          block(ReadPair(settings, "block")), shift(ReadPair(settings, "shiftBlock")),
          position(ReadPair(settings, "position"))
    {
        // A block cut short by the edge of the grid still takes the room of a full one. With 9
        // columns in blocks of 5, across is 2, so the width holds 10 cells and 3 gaps: before,
        // between and after the blocks. At cell size 40 and shift -2 that is 400 + 6 = 406.
        const double across = std::ceil(grid.x / block.x), down = std::ceil(grid.y / block.y);
        width = across * block.x * cell.x - (across + 1) * shift.x;
        height = down * block.y * cell.y - (down + 1) * shift.y;
        // The position setting is the centre of the board, so half the size comes off to reach its
        // top-left corner.
        left = position.x - width * 0.5;
        top = position.y - height * 0.5;
    }

    // Top-left corner of every cell, laid out as the board reads the cells.
    [[nodiscard]] std::vector<Pair> CellCorners() const
    {
        std::vector<Pair> corners;
        // The walk follows cell centres and takes half a cell off again when it stores a corner.
        // With cell 40 and shift -2 the first corner lies at left + 2, the fifth at left + 162 and
        // the sixth at left + 204, one gap more than a plain step.
        double y = top - shift.y + cell.y * 0.5;
        for (int row = 0; row < grid.y; ++row) {
            double x = left - shift.x + cell.x * 0.5;
            for (int column = 0; column < grid.x; ++column) {
                corners.push_back({x - cell.x * 0.5, y - cell.y * 0.5});
                // The gap belongs after the last column of a block. Columns count from 0, so
                // column 4 closes the first block of five: (4 + 1) % 5 is 0.
                if ((column + 1) % static_cast<int>(block.x) == 0)
                    x -= shift.x;
                x += cell.x;
            }
            if ((row + 1) % static_cast<int>(block.y) == 0)
                y -= shift.y;
            y += cell.y;
        }
        return corners;
    }
};

// The clue numbers stand outside the board, to its left and above it, so the row and the column
// with the most numbers decide how much room is needed there. The expectations are not fatal: a
// puzzle that crosses several edges reports them all.
void ExpectBoardAndCluesOnScreen(const Board& board, const lm::Clues& clues,
                                 const std::string& name)
{
    const double clueLeft = board.left - ScreenRules::ClueRoom(clues.MostRowNumbers());
    const double clueTop = board.top - ScreenRules::ClueRoom(clues.MostColumnNumbers());
    EXPECT_GE(clueLeft, ScreenRules::kMargin) << name << ": row numbers run off the left edge";
    EXPECT_GE(clueTop, ScreenRules::kMargin) << name << ": column numbers run off the top edge";
    EXPECT_LE(board.left + board.width, ScreenRules::kScreenWidth - ScreenRules::kHudWidth) << name;
    EXPECT_LE(board.top + board.height, ScreenRules::kScreenHeight - ScreenRules::kMargin) << name;
    // Half of an odd width ends in .5, and the centre has to make up for it: a board 405 wide
    // needs a centre such as 500.5, which puts its left edge at 298.
    EXPECT_EQ(board.left, std::floor(board.left)) << name << ": the board corner is a whole pixel";
    EXPECT_EQ(board.top, std::floor(board.top)) << name;
}

class LevelFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an earlier run with the same process id may have left behind. remove_all
        // accepts a path that does not exist.
        std::filesystem::remove_all(resources_);
        std::filesystem::create_directories(resources_);
    }
    void TearDown() override { std::filesystem::remove_all(resources_); }

    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // within one process share the path, so it is emptied before and after each of them.
    std::filesystem::path resources_ = std::filesystem::temp_directory_path() /
                                       ("test-content-levels-" + std::to_string(::getpid()));
};

// Nine by six is no multiple of five in either direction, so the grid cuts blocks short both ways.
// The file name is set by hand to 004 although the pack holds one puzzle, so a writer that
// numbered the levels itself would be caught.
lm::PuzzlePack SmallPack()
{
    std::string error;
    std::optional<lm::Puzzle> puzzle = lm::PuzzleReader::ReadText("Arrow\n"
                                                                  "..#......\n"
                                                                  ".##......\n"
                                                                  "#########\n"
                                                                  ".##......\n"
                                                                  "..#......\n"
                                                                  ".........\n",
                                                                  "arrow.txt", error);
    EXPECT_TRUE(puzzle) << error;
    return lm::PuzzlePack{"pack07", false, {{*puzzle, "004.xml"}}};
}

} // namespace

TEST_F(LevelFileTest, HoldsTheSettingsSpritesAndEveryCellInRowMajorOrder)
{
    const lm::PuzzlePack pack = SmallPack();
    const lm::Puzzle& puzzle = pack.puzzles[0].puzzle;
    std::string error;
    ASSERT_TRUE(lm::LevelWriter::WriteResources({pack}, resources_, error)) << error;

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((resources_ / "pack07" / "004.xml").c_str()))
        << "the level lies straight in its pack";
    const pugi::xml_node root =
        document.document_element(); // the game takes the first element, whatever its name
    const pugi::xml_node settings = root.child("settings");
    ASSERT_TRUE(settings);
    // Checks presence alone: a pugixml attribute converts to true when it exists, whatever its
    // value.
    for (const char* attribute : {"elSize", "grid", "block", "shiftBlock", "position", "bonuses"}) {
        EXPECT_TRUE(settings.attribute(attribute)) << attribute;
    }
    const Board board(settings);
    EXPECT_EQ(board.grid.x, 9);
    EXPECT_EQ(board.grid.y, 6);
    EXPECT_EQ(board.block.x, 5);
    EXPECT_EQ(board.block.y, 5);
    EXPECT_LT(board.shift.x, 0) << "blocks stand apart";
    EXPECT_EQ(board.shift.x, board.shift.y);
    EXPECT_EQ(board.cell.x, board.cell.y);
    EXPECT_EQ(board.cell.x, ScreenRules::PreferredCellSize(9))
        << "a small board keeps its preferred cells";
    EXPECT_EQ(settings.attribute("bonuses").as_uint(), 1u);
    // A 9 by 6 grid spans two blocks each way: 10 cells and three gaps.
    EXPECT_EQ(board.width, 10 * board.cell.x - 3 * board.shift.x);

    // Needs a named string, because the sprite table below keeps just the pointer from c_str(); a
    // temporary would be gone before the loop reads it.
    const std::string blockPicture =
        lm::BlockPicture::ResourceName(static_cast<int>(board.cell.x));
    const std::pair<const char*, const char*> sprites[] = {
        {"block", blockPicture.c_str()},
        {"selection_yes", lm::kSelectionYesTexture},
        {"selection_no", lm::kSelectionNoTexture}};
    for (const auto& [name, texture] : sprites) {
        const pugi::xml_node sprite = settings.child(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_STREQ(sprite.child_value("FILE"), texture);
        std::istringstream size(sprite.child_value("SIZE"));
        double width = 0, height = 0;
        size >> width >> height;
        // The block sprite covers five cells and a gap on both sides. With cell 40 and shift -2 it
        // is 204 wide while blocks repeat every 202, so two of them span 202 + 204 = 406, the full
        // board width.
        const double expected =
            std::string(name) == "block" ? 5 * board.cell.x - 2 * board.shift.x : board.cell.x;
        EXPECT_EQ(width, expected) << name;
        EXPECT_EQ(height, expected) << name;
    }

    std::vector<int> types;
    for (pugi::xml_node cell : root.child("gElements").children())
        types.push_back(cell.attribute("type").as_int());
    // Has to be fatal, since the loop below indexes all 54 entries.
    ASSERT_EQ(types.size(), 54u);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 9; ++column) {
            // In row-major order the cell at column 1 of row 1 is entry 1 * 9 + 1 = 10. It is
            // filled and must have type 100; entry 9 beside it is empty and must have type 101.
            EXPECT_EQ(types[row * 9 + column], puzzle.IsFilled(column, row) ? 100 : 101)
                << column << " " << row;
        }
    }
    // Cells lie inside the board, in their blocks, without overlapping.
    const std::vector<Pair> corners = board.CellCorners();
    EXPECT_EQ(corners[0].x, board.left - board.shift.x);
    EXPECT_EQ(corners[5].x - corners[4].x, board.cell.x - board.shift.x)
        << "a gap after each block";
    // Entry 9 starts the second row. The first row does not close a block, so the step down is one
    // cell without a gap.
    EXPECT_EQ(corners[9].y, corners[0].y + board.cell.y) << "the second row follows the first";
    for (const Pair& corner : corners) {
        EXPECT_GE(corner.x, board.left);
        EXPECT_LE(corner.x + board.cell.x, board.left + board.width);
        EXPECT_GE(corner.y, board.top);
        EXPECT_LE(corner.y + board.cell.y, board.top + board.height);
    }
    ExpectBoardAndCluesOnScreen(board, lm::Clues::Of(puzzle), "arrow");
}

// Seeds the pack folder with a stale level, a file in a subfolder and an XML file whose name is
// not a number, then writes a pack that holds 004 alone. Of these three the stale level has to go
// and the other two must survive.
TEST_F(LevelFileTest, ReplacesOnlyNumberedLevelFilesOfItsPacks)
{
    std::filesystem::create_directories(resources_ / "pack07" / "main");
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the writer runs.
    std::ofstream(resources_ / "pack07" / "009.xml") << "<level/>";
    std::ofstream(resources_ / "pack07" / "main" / "pack.xml") << "<pack/>";
    std::ofstream(resources_ / "pack07" / "notes.xml") << "<notes/>";
    std::string error;
    ASSERT_TRUE(lm::LevelWriter::WriteResources({SmallPack()}, resources_, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(resources_ / "pack07" / "004.xml"));
    EXPECT_FALSE(std::filesystem::exists(resources_ / "pack07" / "009.xml"))
        << "a puzzle that is gone loses its level";
    EXPECT_TRUE(std::filesystem::exists(resources_ / "pack07" / "main" / "pack.xml"));
    EXPECT_TRUE(std::filesystem::exists(resources_ / "pack07" / "notes.xml"));
}

// Writes all the packs first, then measures each level from its file through Board, so the check
// rests on what a reader of the file gets and not on numbers held by the writer.
TEST_F(LevelFileTest, EveryShippedBoardFitsTheScreenWithItsClues)
{
    std::string error;
    const std::optional<std::vector<lm::PuzzlePack>> packs =
        lm::PuzzleSet::Load(KAV_PUZZLE_DIR, error);
    ASSERT_TRUE(packs) << error;
    ASSERT_TRUE(lm::LevelWriter::WriteResources(*packs, resources_, error)) << error;
    for (const lm::PuzzlePack& pack : *packs) {
        for (const lm::PackPuzzle& entry : pack.puzzles) {
            pugi::xml_document document;
            ASSERT_TRUE(
                document.load_file((resources_ / pack.folder / entry.levelFileName).c_str()))
                << entry.puzzle.source;
            const pugi::xml_node settings = document.child("level").child("settings");
            const Board board(settings);
            ExpectBoardAndCluesOnScreen(board, lm::Clues::Of(entry.puzzle), entry.puzzle.source);
            EXPECT_GE(board.cell.x, 20)
                << entry.puzzle.source << ": cells stay large enough to click";
            // Counts the cell elements by walking the child range. Empty positions need an element
            // too, so the count is width times height and not the number of filled cells.
            EXPECT_EQ(std::distance(document.child("level").child("gElements").children().begin(),
                                    document.child("level").child("gElements").children().end()),
                      entry.puzzle.width * entry.puzzle.height)
                << entry.puzzle.source;
        }
    }
}

// The digits before the dash become the level name, leading zeros included, so sorting by text
// matches sorting by number: 002 comes before 010. The last three names each break one part of the
// pattern: the number, the dash or the extension.
TEST(PuzzleNames, GiveLevelFilesThatSortInPlayOrder)
{
    EXPECT_EQ(lm::PuzzleSet::LevelFileNameFor("001-cat.txt"), "001.xml");
    EXPECT_EQ(lm::PuzzleSet::LevelFileNameFor("017-steam-train.txt"), "017.xml");
    EXPECT_EQ(lm::PuzzleSet::LevelFileNameFor("cat.txt"), "");
    EXPECT_EQ(lm::PuzzleSet::LevelFileNameFor("001cat.txt"), "");
    EXPECT_EQ(lm::PuzzleSet::LevelFileNameFor("001-cat.png"), "");
}
