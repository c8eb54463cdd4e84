// The line solver, the whole-grid line logic and the SAT proof on small
// pictures whose answers are known by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/LineSolver.h"
#include "tools/levelmaker/LogicSolver.h"
#include "tools/levelmaker/PuzzleReader.h"
#include "tools/levelmaker/UniquenessCheck.h"

namespace lm = levelmaker;

namespace {

// Turns a picture of a line into cell states: # is filled, a dot is empty and any other character,
// here the question mark, is unknown. Text does the reverse, so the cases can be written and
// compared as strings.
std::vector<lm::CellState> Line(const std::string& text)
{
    std::vector<lm::CellState> line;
    for (char c : text)
        line.push_back(c == '#'   ? lm::CellState::Filled
                       : c == '.' ? lm::CellState::Empty
                                  : lm::CellState::Unknown);
    return line;
}

std::string Text(const std::vector<lm::CellState>& line)
{
    std::string text;
    for (lm::CellState cell : line)
        text += cell == lm::CellState::Filled ? '#' : cell == lm::CellState::Empty ? '.' : '?';
    return text;
}

// The first line of the text is the title and the rest are the rows. If reading fails, the test
// records it and goes on with a default puzzle, so no empty optional is dereferenced.
lm::Puzzle PuzzleOf(const std::string& text)
{
    std::string error;
    std::optional<lm::Puzzle> puzzle = lm::PuzzleReader::ReadText(text, "inline", error);
    EXPECT_TRUE(puzzle) << error;
    return puzzle.value_or(lm::Puzzle{});
}

struct LineCase {
    lm::Clue clue;
    std::string before;
    std::string after; // empty: no arrangement fits
};

} // namespace

TEST(LineSolver, DeducesExactlyTheCellsCommonToEveryArrangement)
{
    const LineCase cases[] = {
        {{3}, "?????", "??#??"},
        {{}, "????", "...."},
        {{5}, "?????", "#####"},
        {{1, 1}, "???", "#.#"},
        {{2, 1}, "?????", "?#???"},
        {{2}, "#????", "##..."},
        {{1}, "?#???", ".#..."},
        {{1, 2}, "???#?", "???#?"},
        {{3, 1}, "??#????", "??#????"},
        {{2, 2}, "??.???", "##.?#?"},
        {{4}, "..???", ""},
        {{1}, "#?#", ""},
        {{}, "??#", ""},
    };
    for (const LineCase& test : cases) {
        // The solver works in place on this copy, so a single call yields both the verdict and the
        // deduced cells.
        std::vector<lm::CellState> line = Line(test.before);
        const bool fits = lm::LineSolver::Solve(test.clue, line);
        EXPECT_EQ(fits, !test.after.empty()) << test.before;
        if (fits) {
            EXPECT_EQ(Text(line), test.after) << test.before;
        } else {
            EXPECT_EQ(Text(line), test.before) << "a contradiction leaves the line alone";
        }
    }
}

// Every clue and every partly known line up to six cells, against the
// answer of trying all 2^n fillings.
TEST(LineSolver, AgreesWithTryingEveryFillingOnAllShortLines)
{
    // Six cells keep the full search small: at most 64 fillings and 729 partly known lines for
    // each clue.
    for (int n = 1; n <= 6; ++n) {
        std::vector<lm::Clue> clues;
        for (int bits = 0; bits < (1 << n); ++bits) {
            std::vector<std::uint8_t> line;
            for (int i = 0; i < n; ++i)
                line.push_back(static_cast<std::uint8_t>((bits >> i) & 1));
            // Clues are taken from real fillings, so each of them fits at least the wholly unknown
            // line. Fillings that share a clue, such as #.. and ..# with the clue 1, are entered
            // once.
            const lm::Clue clue = lm::Clues::OfLine(line);
            if (std::find(clues.begin(), clues.end(), clue) == clues.end())
                clues.push_back(clue);
        }
        // Each cell has three possible states, so there are 3^n partly known lines.
        int states = 1;
        for (int i = 0; i < n; ++i)
            states *= 3;
        for (const lm::Clue& clue : clues) {
            for (int code = 0; code < states; ++code) {
                std::vector<lm::CellState> known;
                // Reads code as a number in base 3, lowest digit first, one digit for each cell.
                // For n = 2, code 5 gives 5 % 3 = 2 and then 1. This relies on the cell states
                // having the values 0, 1 and 2.
                for (int i = 0, rest = code; i < n; ++i, rest /= 3)
                    known.push_back(static_cast<lm::CellState>(rest % 3));
                // Brute force: which values each cell takes over the fitting fillings.
                std::vector<bool> canFill(static_cast<std::size_t>(n), false),
                    canEmpty(static_cast<std::size_t>(n), false);
                bool anyFits = false;
                for (int bits = 0; bits < (1 << n); ++bits) {
                    std::vector<std::uint8_t> line;
                    bool matches = true;
                    for (int i = 0; i < n; ++i) {
                        const std::uint8_t value = static_cast<std::uint8_t>((bits >> i) & 1);
                        line.push_back(value);
                        // A filling is ruled out only where it differs from a known cell; an
                        // unknown cell accepts both values.
                        matches = matches && !(known[i] == lm::CellState::Filled && value == 0) &&
                                  !(known[i] == lm::CellState::Empty && value == 1);
                    }
                    if (!matches || lm::Clues::OfLine(line) != clue)
                        continue;
                    anyFits = true;
                    for (int i = 0; i < n; ++i)
                        (line[i] != 0 ? canFill : canEmpty)[i] = true;
                }
                std::vector<lm::CellState> solved = known;
                // The solver must accept the line exactly when at least one filling fits. Clues
                // that clash with the known cells are tested this way too.
                ASSERT_EQ(lm::LineSolver::Solve(clue, solved), anyFits) << Text(known);
                if (!anyFits)
                    continue;
                for (int i = 0; i < n; ++i) {
                    // At least one filling fits here, so canFill or canEmpty is true for each
                    // cell. That is why the last branch can mean empty without a further test.
                    const lm::CellState expected = canFill[i] && canEmpty[i]
                                                       ? lm::CellState::Unknown
                                                   : canFill[i] ? lm::CellState::Filled
                                                                : lm::CellState::Empty;
                    ASSERT_EQ(solved[i], expected) << Text(known) << " cell " << i;
                }
            }
        }
    }
}

// The blank middle row has to give a clue without numbers, not a clue holding a 0. The second
// column reads #, blank, #, so its clue is 1 1.
TEST(Clues, CountRunsAndGiveEmptyLinesNoNumbers)
{
    const lm::Clues clues = lm::Clues::Of(PuzzleOf("t\n##.#\n....\n.###\n"));
    EXPECT_EQ(clues.rows, (std::vector<lm::Clue>{{2, 1}, {}, {3}}));
    EXPECT_EQ(clues.columns, (std::vector<lm::Clue>{{1}, {1, 1}, {1}, {1, 1}}));
    EXPECT_EQ(clues.MostRowNumbers(), 2);
    EXPECT_EQ(clues.MostColumnNumbers(), 2);
}

// The cells are one string without row breaks; the literals of a case join into it, and the height
// follows from its length divided by the width. In the second case the lone filled cell sits at
// column 1 of row 1 in a 4 by 4 grid, leaving 1 line above, 2 below, 1 to the left and 2 to the
// right.
TEST(Puzzle, CountsTheEmptyLinesAtEachEdge)
{
    struct Case {
        int width;
        const char* cells;
        lm::EmptyMargins margins;
    } cases[] = {
        {3, "###" "#.#" "###", {0, 0, 0, 0}},
        {4, "...." ".#.." "...." "....", {1, 2, 1, 2}},
        {3, "..." "..." "...", {3, 3, 3, 3}}, // blank: every line is margin
        {2, "#." "..", {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        lm::Puzzle puzzle;
        puzzle.width = c.width;
        for (const char* cell = c.cells; *cell != 0; ++cell)
            puzzle.cells.push_back(*cell == '#' ? 1 : 0);
        puzzle.height = static_cast<int>(puzzle.cells.size()) / c.width;
        const lm::EmptyMargins got = puzzle.Margins();
        EXPECT_EQ(got.top, c.margins.top) << c.cells;
        EXPECT_EQ(got.bottom, c.margins.bottom) << c.cells;
        EXPECT_EQ(got.left, c.margins.left) << c.cells;
        EXPECT_EQ(got.right, c.margins.right) << c.cells;
    }
}

TEST(LogicSolver, SolvesAFairPictureAndStopsOnAnAmbiguousOne)
{
    const lm::LogicResult fair = lm::LogicSolver::Solve(
        lm::Clues::Of(PuzzleOf("heart\n.#.#.\n#####\n#####\n.###.\n..#..\n")));
    EXPECT_TRUE(fair.Solved());

    // The two diagonals of a square have the same clues: no line tells them apart.
    const lm::LogicResult ambiguous =
        lm::LogicSolver::Solve(lm::Clues::Of(PuzzleOf("diagonal\n#.\n.#\n")));
    EXPECT_FALSE(ambiguous.Solved());
    // Each of the four lines has the clue 1 in two cells. Its two arrangements share no cell, so
    // not one of the four cells can be settled.
    EXPECT_EQ(ambiguous.UnknownCount(), 4);
}

// Each test builds a new fixture and with it a new runner; the process id in the scratch path
// keeps parallel test programs apart.
class UniquenessCheckTest : public testing::Test {
protected:
    lm::PicosatRunner solver{KAV_PICOSAT, std::filesystem::temp_directory_path() /
                                              ("test-content-sat-" + std::to_string(::getpid()))};
};

TEST_F(UniquenessCheckTest, AcceptsAUniquePictureAndRejectsTwins)
{
    EXPECT_EQ(
        lm::UniquenessCheck::Run(PuzzleOf("heart\n.#.#.\n#####\n#####\n.###.\n..#..\n"), solver)
            .kind,
        lm::UniquenessResult::Kind::Unique);
    EXPECT_EQ(lm::UniquenessCheck::Run(PuzzleOf("diagonal\n#.\n.#\n"), solver).kind,
              lm::UniquenessResult::Kind::SeveralSolutions);
    // Solvable in one way: the full first and last columns fix both ends of the second row, and
    // the other rows fill their whole width. The checkerboard after it shares its clues with its
    // mirror image.
    EXPECT_EQ(lm::UniquenessCheck::Run(PuzzleOf("swap\n####\n#..#\n##.#\n####\n"), solver).kind,
              lm::UniquenessResult::Kind::Unique);
    EXPECT_EQ(lm::UniquenessCheck::Run(PuzzleOf("swap\n#.#.\n.#.#\n#.#.\n.#.#\n"), solver).kind,
              lm::UniquenessResult::Kind::SeveralSolutions);
}

TEST_F(UniquenessCheckTest, ProvesUniqueAPictureThatLineLogicCannotFinish)
{
    // Each column holds one cell, so the 2 and the 1 1 must interlock: a single
    // solution, but no single line shows where its runs lie.
    const lm::Puzzle puzzle = PuzzleOf("interlock\n....\n....\n.##.\n#..#\n");
    // Line logic settles the two blank rows and then stops. The 2 can start at the first, second
    // or third column, and only the middle place leaves two separate cells for the 1 1 below.
    EXPECT_FALSE(lm::LogicSolver::Solve(lm::Clues::Of(puzzle)).Solved());
    // Finding the answer needs rows and columns together, which the SAT proof does and the line
    // solver cannot.
    EXPECT_TRUE(lm::UniquenessCheck::Run(puzzle, solver).Passed());
}
