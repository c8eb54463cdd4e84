// The difficulty measure on pictures counted by hand, and the check that each
// pack runs from easier to harder, on a fixture set made to break it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/PuzzleReader.h"
#include "tools/levelmaker/PuzzleSet.h"

namespace lm = levelmaker;

namespace {

lm::DifficultyMeasure MeasureOf(const std::string& text)
{
    std::string error;
    const std::optional<lm::Puzzle> puzzle = lm::PuzzleReader::ReadText(text, "inline", error);
    EXPECT_TRUE(puzzle) << error;
    return lm::Difficulty::Measure(lm::Clues::Of(puzzle.value_or(lm::Puzzle{})));
}

struct MeasureCase {
    const char* picture;
    int passes;
    int lineDeductions;
    bool solved;
};

} // namespace

TEST(Difficulty, CountsTheLinesThatChangeSweepBySweep)
{
    const MeasureCase cases[] = {
        // Rows: the two 5s and the 3's middle cell (3). Columns: the 2s close, the
        // outer 4s reach row 3, the middle 4 learns nothing (4). Then the top row's
        // 1 1 falls into place (1) and the 4s settle the bottom row (3): 11 in 2.
        {"heart\n.#.#.\n#####\n#####\n.###.\n..#..\n", 2, 11, true},
        // The middle row (1) and every column (5); the other rows are then known.
        {"plus\n..#..\n..#..\n#####\n..#..\n..#..\n", 1, 6, true},
        // One line whose clue fixes it at once; the columns have nothing left to learn.
        {"line\n###.#\n", 1, 1, true},
        // A blank grid: the rows empty it, the columns have nothing left to learn.
        {"blank\n...\n...\n", 1, 2, true},
        // The diagonals share their clues: no line learns anything.
        {"diagonal\n#.\n.#\n", 0, 0, false},
    };
    for (const MeasureCase& test : cases) {
        const lm::DifficultyMeasure measure = MeasureOf(test.picture);
        EXPECT_EQ(measure.passes, test.passes) << test.picture;
        EXPECT_EQ(measure.lineDeductions, test.lineDeductions) << test.picture;
        EXPECT_EQ(measure.solved, test.solved) << test.picture;
    }
}

TEST(Difficulty, TakesTheMiddleValueOrTheMeanOfTheTwoMiddleOnes)
{
    EXPECT_EQ(lm::Difficulty::Median({}), 0);
    EXPECT_EQ(lm::Difficulty::Median({7}), 7);
    EXPECT_EQ(lm::Difficulty::Median({9, 1, 5}), 5);
    EXPECT_EQ(lm::Difficulty::Median({12, 6, 9, 8}), 8.5);
}

TEST(Difficulty, NamesEveryPuzzleAndPackThatBreaksTheCurve)
{
    std::string error;
    const auto packs =
        lm::PuzzleSet::Load(std::string(KAV_TEST_DATA_DIR) + "/broken-curve", error);
    ASSERT_TRUE(packs) << error;

    const lm::PackDifficulty first = lm::Difficulty::OfPack(packs->front());
    EXPECT_EQ(first.lineDeductions, (std::vector<int>{11, 6, 8, 7, 12, 9}));
    EXPECT_EQ(first.median, 8.5);
    EXPECT_EQ(first.lowest, 6);
    EXPECT_EQ(first.highest, 12);

    // The tutorial's single harder puzzle is not part of any curve.
    EXPECT_EQ(lm::Difficulty::CurveProblems(*packs),
              (std::vector<std::string>{
                  "pack01/001.xml \"Heart\": 11 line deductions, not below the pack's median "
                  "of 8.5, comes too early",
                  "pack01/004.xml \"Frame\": 7 line deductions, not above the pack's median "
                  "of 8.5, comes too late",
                  "pack02: median of 6.5 line deductions, below the 8.5 of pack01",
              }));
}

TEST(Difficulty, ChecksOnlyTheEndsThatASmallPackHas)
{
    std::string error;
    auto packs = lm::PuzzleSet::Load(std::string(KAV_TEST_DATA_DIR) + "/broken-curve", error);
    ASSERT_TRUE(packs) << error;
    // Plus (6) then Frame (7): one puzzle at each end, below and above 6.5.
    std::vector<lm::PuzzlePack> second{(*packs)[1]};
    EXPECT_TRUE(lm::Difficulty::CurveProblems(second).empty());
    std::reverse(second.front().puzzles.begin(), second.front().puzzles.end());
    EXPECT_EQ(lm::Difficulty::CurveProblems(second).size(), 2u);
}
