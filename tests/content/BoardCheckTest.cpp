// The board rules the level maker lays the levels out by and fails the build on: the clue
// font's boxes, the block pictures, the placement of a board beside deep clue areas, and
// the check itself on a fixture of levels that each break one rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "tools/levelmaker/BlockPicture.h"
#include "tools/levelmaker/BoardCheck.h"
#include "tools/levelmaker/BoardData.h"
#include "tools/levelmaker/ClueFont.h"
#include "tools/levelmaker/LevelLayout.h"

namespace lm = levelmaker;

namespace {

std::set<lm::BoardRule> RulesOf(const std::vector<lm::BoardProblem>& problems)
{
    std::set<lm::BoardRule> rules;
    for (const lm::BoardProblem& problem : problems)
        rules.insert(problem.rule);
    return rules;
}

std::string Describe(const std::vector<lm::BoardProblem>& problems)
{
    std::string text;
    for (const lm::BoardProblem& problem : problems)
        text += std::string(lm::RuleName(problem.rule)) + ": " + problem.detail + "\n";
    return text;
}

lm::Clues CluesOf(int width, int height, const std::string& rows)
{
    lm::Puzzle puzzle;
    puzzle.width = width;
    puzzle.height = height;
    for (char c : rows)
        puzzle.cells.push_back(c == '#' ? 1 : 0);
    return lm::Clues::Of(puzzle);
}

} // namespace

TEST(ClueFont, CentresTheTextOnItsAdvancesAndDrawsEachGlyphAtItsOffsets)
{
    lm::ClueFont font;
    font.lineHeight = 16;
    font.glyphs['1'] = {8, 11, 1, 2, 10, {}};
    font.glyphs['4'] = {10, 11, 0, 2, 10, {{'1', -2}}};
    font.glyphs['3'] = {8, 11, 0, 2, 9, {}};
    struct Case {
        const char* text;
        lm::PixelBox box;
    } cases[] = {
        {"1", {96, 194, 104, 205}},  // pen at -5, glyph 1 px in, 8 wide; 8 up, 2 down
        {"11", {91, 194, 109, 205}}, // pen at -10
        {"14", {91, 194, 108, 205}}, // the pair's kerning moves the 4 only
        {"3", {96, 194, 104, 205}},  // pen at -4.5: the glyph lands on the next whole pixel
        {"x", {}},                   // no glyph: nothing drawn
    };
    for (const Case& c : cases) {
        const lm::PixelBox box = font.CentredBox(c.text, 100, 200);
        EXPECT_EQ(box.left, c.box.left) << c.text;
        EXPECT_EQ(box.top, c.box.top) << c.text;
        EXPECT_EQ(box.right, c.box.right) << c.text;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.text;
    }
}

TEST(PixelBox, MeasuresTheGapAlongTheAxisOnWhichTwoBoxesStandApart)
{
    const lm::PixelBox a{0, 0, 10, 10};
    EXPECT_EQ(a.Gap({12, 0, 20, 10}), 2);
    EXPECT_EQ(a.Gap({0, 11, 10, 20}), 1);
    EXPECT_EQ(a.Gap({13, 14, 20, 20}), 4) << "diagonal neighbours: the wider of the two gaps";
    EXPECT_LT(a.Gap({5, 5, 20, 20}), 0) << "overlapping boxes";
}

TEST(BlockPicture, DrawsEveryCellBoundaryAndTheBlockLineAtEverySize)
{
    for (int cell : {20, 21, 24, 30, 40, 56}) {
        const lm::BlockPicture picture = lm::BlockPicture::Draw(cell, 5, 2);
        const int side = picture.Side();
        ASSERT_EQ(side, 5 * cell + 4) << cell;
        const int middle = 2 + cell / 2; // inside the first cell
        for (int at : {0, 1, side - 2, side - 1}) {
            EXPECT_EQ(picture.At(at, middle), lm::BlockPicture::kBlockLine) << cell << " x " << at;
            EXPECT_EQ(picture.At(middle, at), lm::BlockPicture::kBlockLine) << cell << " y " << at;
        }
        for (int boundary = 1; boundary < 5; ++boundary) {
            const int column = 2 + boundary * cell - 1; // the left cell's last pixel column
            const int row = 2 + boundary * cell;        // the lower cell's first pixel row
            EXPECT_EQ(picture.At(column, middle), lm::BlockPicture::kGridLine) << cell;
            EXPECT_EQ(picture.At(column + 1, middle), lm::BlockPicture::kPaper) << cell;
            EXPECT_EQ(picture.At(column - 1, middle), lm::BlockPicture::kPaper) << cell;
            EXPECT_EQ(picture.At(middle, row), lm::BlockPicture::kGridLine) << cell;
            EXPECT_EQ(picture.At(middle, row - 1), lm::BlockPicture::kPaper) << cell;
            EXPECT_EQ(picture.At(middle, row + 1), lm::BlockPicture::kPaper) << cell;
        }
        EXPECT_EQ(picture.At(2 + 5 * cell - 1, middle), lm::BlockPicture::kPaper)
            << "the last cell meets the block line without a grid line";
    }
}

TEST(BoardLayout, PlacesTheBoardSoThatItsCluesFitBesideCutClueAreas)
{
    // Twenty-five columns whose rows show up to thirteen numbers and columns up to twelve:
    // the clue area above is cut at the screen's edge, and every number still stands on
    // the screen inside its area.
    std::string rows;
    for (int row = 0; row < 25; ++row)
        rows += row % 2 == 0 ? "#.#.#.#.#.#.#.#.#.#.#.#.#" : "#########################";
    const lm::Clues clues = CluesOf(25, 25, rows);
    const lm::BoardData data;
    const std::optional<lm::LevelLayout> layout = lm::LevelLayout::For(clues, false, data);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(lm::BoardCheck::Check(*layout, clues, data).empty())
        << Describe(lm::BoardCheck::Check(*layout, clues, data));
    EXPECT_LT(layout->BoardTop(), data.upAreaDepth) << "the clue area above is cut";

    // The same board with more numbers than a clue area holds cannot be laid out.
    lm::BoardData shallow = data;
    shallow.leftAreaDepth = 120;
    EXPECT_FALSE(lm::LevelLayout::For(clues, false, shallow));
}

TEST(BoardLayout, TakesLargerCellsWhereTwoDigitNumbersWouldTouch)
{
    // Two full columns side by side show 25 and 25: at 20 px cells their numbers touch.
    std::string rows;
    for (int row = 0; row < 25; ++row)
        rows += "##.......................";
    const lm::Clues clues = CluesOf(25, 25, rows);
    const std::optional<lm::LevelLayout> layout = lm::LevelLayout::For(clues, false);
    ASSERT_TRUE(layout);
    EXPECT_GT(layout->cellSize, lm::ScreenRules::PreferredCellSize(25));
    EXPECT_TRUE(lm::BoardCheck::Check(*layout, clues, lm::BoardData{}).empty());
}

TEST(BoardCheck, KeepsTwoNumbersOfOneRow5PxApart)
{
    // A row of 10 and 10: its two-digit numbers are 17 px wide, so 22 px between their
    // centres leave 5 px of paper and 21 px only 4.
    const lm::Clues clues = CluesOf(21, 1, "##########.##########");
    lm::LevelLayout layout;
    layout.cellSize = 24;
    layout.columns = 21;
    layout.rows = 1;
    layout.positionX = 500;
    layout.positionY = 400;
    for (const auto& [interval, apart] : {std::pair{22, true}, std::pair{21, false}}) {
        lm::BoardData data;
        data.rowInterval = interval;
        EXPECT_EQ(RulesOf(lm::BoardCheck::Check(layout, clues, data))
                      .count(lm::BoardRule::NumbersApart),
                  apart ? 0u : 1u)
            << interval << ":\n"
            << Describe(lm::BoardCheck::Check(layout, clues, data));
    }
}

class BoardCheckFixture : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(resources_);
        std::string error;
        for (int cell : {13, 14, 18, 20, 30})
            ASSERT_TRUE(lm::BlockPicture::Draw(cell, 5, 2).Write(resources_, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(resources_); }

    std::vector<lm::BoardProblem> CheckFixture(const std::string& name,
                                               const lm::BoardData& data = {})
    {
        std::string error;
        const std::optional<lm::CheckedLevel> level =
            lm::BoardCheck::ReadLevel(KAV_BOARD_FIXTURE_DIR "/" + name + ".xml", error);
        EXPECT_TRUE(level) << name << ": " << error;
        return level ? lm::BoardCheck::CheckLevel(*level, data, resources_)
                     : std::vector<lm::BoardProblem>{};
    }

    std::filesystem::path resources_ = std::filesystem::temp_directory_path() /
                                       ("test-content-board-" + std::to_string(::getpid()));
};

TEST_F(BoardCheckFixture, EachFixtureLevelBreaksItsOneRule)
{
    EXPECT_TRUE(CheckFixture("fits").empty()) << Describe(CheckFixture("fits"));
    using Rules = std::set<lm::BoardRule>;
    const std::pair<const char*, Rules> cases[] = {
        // A board in the HUD strip cannot keep clear of its controls either.
        {"board_into_hud", {lm::BoardRule::BoardOnScreen, lm::BoardRule::ClearOfHudControls}},
        {"board_half_pixel", {lm::BoardRule::BoardOnWholePixels}},
        {"block_stretched", {lm::BoardRule::BlockPictureAtItsSize}},
        {"number_off_screen", {lm::BoardRule::NumberOnScreen}},
        {"number_outside_area", {lm::BoardRule::NumberInClueArea}},
        {"numbers_crowded", {lm::BoardRule::NumbersApart}},
        {"number_across_line", {lm::BoardRule::NumberInsideItsColumn}},
        {"area_under_toggle", {lm::BoardRule::ClearOfHudControls}},
    };
    for (const auto& [name, rules] : cases) {
        const std::vector<lm::BoardProblem> problems = CheckFixture(name);
        EXPECT_EQ(RulesOf(problems), rules) << name << ":\n" << Describe(problems);
    }
}

TEST_F(BoardCheckFixture, NumbersPlacedOverTheBoardOrIntoTheHudBreakTheirRules)
{
    // The shipped numbers file keeps the numbers off the board and out of the HUD strip
    // whenever the board is; other figures need not.
    lm::BoardData overBoard;
    overBoard.rowFirstShift = 2;
    EXPECT_EQ(RulesOf(CheckFixture("fits", overBoard)),
              (std::set<lm::BoardRule>{lm::BoardRule::NumberClearOfBoard,
                                       lm::BoardRule::NumberInClueArea}));
    lm::BoardData intoHud;
    intoHud.columnAlongShift = 300;
    EXPECT_EQ(RulesOf(CheckFixture("fits", intoHud)),
              (std::set<lm::BoardRule>{
                  lm::BoardRule::NumberClearOfHud, lm::BoardRule::NumberInClueArea,
                  lm::BoardRule::NumberInsideItsColumn, lm::BoardRule::ClearOfHudControls}));
}

TEST(BoardData, TheBuiltInFiguresAreThoseOfTheShippedData)
{
    std::string error;
    const std::optional<lm::BoardData> shipped =
        lm::BoardData::Load(KAV_BUILD_RESOURCES_DIR, error);
    ASSERT_TRUE(shipped) << error;
    const lm::BoardData builtin;
    EXPECT_EQ(shipped->leftAreaDepth, builtin.leftAreaDepth);
    EXPECT_EQ(shipped->upAreaDepth, builtin.upAreaDepth);
    EXPECT_EQ(shipped->rowFirstShift, builtin.rowFirstShift);
    EXPECT_EQ(shipped->rowAlongShift, builtin.rowAlongShift);
    EXPECT_EQ(shipped->rowInterval, builtin.rowInterval);
    EXPECT_EQ(shipped->columnFirstShift, builtin.columnFirstShift);
    EXPECT_EQ(shipped->columnAlongShift, builtin.columnAlongShift);
    EXPECT_EQ(shipped->columnInterval, builtin.columnInterval);
    for (int value = 0; value < 100; ++value) {
        const std::string text = std::to_string(value);
        const lm::PixelBox real = shipped->rowFont.CentredBox(text, 0, 0);
        const lm::PixelBox assumed = builtin.rowFont.CentredBox(text, 0, 0);
        EXPECT_EQ(real.left, assumed.left) << "the built-in digits are the real ones: " << text;
        EXPECT_EQ(real.right, assumed.right) << text;
        EXPECT_EQ(real.top, assumed.top) << text;
        EXPECT_EQ(real.bottom, assumed.bottom) << text;
    }
    ASSERT_EQ(shipped->hudControls.size(), builtin.hudControls.size());
    for (std::size_t i = 0; i < builtin.hudControls.size(); ++i) {
        const lm::HudControl& real = shipped->hudControls[i];
        const lm::HudControl& assumed = builtin.hudControls[i];
        EXPECT_EQ(real.name, assumed.name);
        EXPECT_NEAR(real.box.left, assumed.box.left, 0.01) << real.name;
        EXPECT_NEAR(real.box.top, assumed.box.top, 0.01) << real.name;
        EXPECT_NEAR(real.box.right, assumed.box.right, 0.01) << real.name;
        EXPECT_NEAR(real.box.bottom, assumed.box.bottom, 0.01) << real.name;
    }
}
