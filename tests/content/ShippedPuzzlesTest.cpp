// Every shipped puzzle is fair: its clues have exactly one solution, the
// authored picture (proved with a SAT solver), and line logic alone finds it.
// A failure names the puzzle file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include <pugixml.hpp>

#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/LogicSolver.h"
#include "tools/levelmaker/ParallelRun.h"
#include "tools/levelmaker/PuzzleSet.h"
#include "tools/levelmaker/UniquenessCheck.h"

namespace lm = levelmaker;

namespace {

// Loads the puzzles once for the whole suite into the static packs_, which the tests then only
// read. Each test judges one quality over all the packs.
class ShippedPuzzles : public testing::Test {
protected:
    // A failed load is reported here and leaves packs_ empty, as the assertion returns before the
    // move.
    static void SetUpTestSuite()
    {
        std::string error;
        std::optional<std::vector<lm::PuzzlePack>> loaded =
            lm::PuzzleSet::Load(KAV_PUZZLE_DIR, error);
        ASSERT_TRUE(loaded) << error;
        packs_ = std::move(*loaded);
    }

    // The pointers refer to elements inside packs_, so they hold only as long as that vector and
    // the puzzle lists in it stay unchanged.
    static std::vector<const lm::Puzzle*> AllPuzzles()
    {
        std::vector<const lm::Puzzle*> puzzles;
        for (const lm::PuzzlePack& pack : packs_) {
            for (const lm::PackPuzzle& entry : pack.puzzles)
                puzzles.push_back(&entry.puzzle);
        }
        return puzzles;
    }

    static std::vector<lm::PuzzlePack> packs_;
};

std::vector<lm::PuzzlePack> ShippedPuzzles::packs_;

int LongerSide(const lm::Puzzle& puzzle)
{
    return std::max(puzzle.width, puzzle.height);
}

} // namespace

// The hundred is the total over all packs that are not tutorials, not a quota for each pack. Size
// means the longer side of a puzzle, and a pack counts as large as its largest puzzle.
TEST_F(ShippedPuzzles, FormAtLeastSixPacksOfAHundredPuzzlesRisingInSize)
{
    int numbered = 0, numberedPacks = 0, tutorial = 0;
    int previousLargest = 0;
    std::set<std::string> titles;
    for (const lm::PuzzlePack& pack : packs_) {
        ASSERT_FALSE(pack.puzzles.empty()) << pack.folder;
        int largest = 0;
        for (const lm::PackPuzzle& entry : pack.puzzles) {
            const lm::Puzzle& puzzle = entry.puzzle;
            EXPECT_GE(std::min(puzzle.width, puzzle.height), 5) << puzzle.source;
            EXPECT_LE(LongerSide(puzzle), 25) << puzzle.source;
            EXPECT_GT(puzzle.FilledCount(), 0) << puzzle.source;
            // insert reports false in second when the title is already in the set. The set lives
            // across the whole loop, so titles must differ between packs too, tutorials included.
            EXPECT_TRUE(titles.insert(puzzle.title).second)
                << puzzle.source << ": the title \"" << puzzle.title << "\" is used twice";
            largest = std::max(largest, LongerSide(puzzle));
        }
        // Tutorial packs are counted apart and leave the loop here, so their small size never
        // enters the comparison between successive packs.
        if (pack.tutorial) {
            tutorial += static_cast<int>(pack.puzzles.size());
            EXPECT_EQ(largest, 5) << pack.folder << ": tutorial puzzles stay small";
            continue;
        }
        ++numberedPacks;
        numbered += static_cast<int>(pack.puzzles.size());
        // Equal sizes are allowed: largest sides of 15, 15 and 20 pass, while 20 followed by 15
        // fails.
        EXPECT_GE(largest, previousLargest) << pack.folder << ": packs grow in size";
        previousLargest = largest;
    }
    EXPECT_GE(numberedPacks, 6);
    EXPECT_GE(numbered, 100);
    EXPECT_GE(tutorial, 2);
    EXPECT_LE(tutorial, 4);
    // After the loop this holds the size of the last pack that is not a tutorial.
    EXPECT_EQ(previousLargest, 25) << "the last pack reaches 25 by 25";
}

// Two different failures are told apart: a contradiction means the clues clash, while open cells
// mean that the deductions ran out before the grid was full.
TEST_F(ShippedPuzzles, AreSolvedByLineLogicAlone)
{
    for (const lm::Puzzle* puzzle : AllPuzzles()) {
        const lm::LogicResult result = lm::LogicSolver::Solve(lm::Clues::Of(*puzzle));
        EXPECT_FALSE(result.contradiction) << puzzle->source;
        EXPECT_TRUE(result.Solved()) << puzzle->source << ": needs a guess, line logic leaves "
                                     << result.UnknownCount() << " cells open";
    }
}

TEST_F(ShippedPuzzles, FillTheirGridsWithoutWideEmptyMargins)
{
    for (const lm::Puzzle* puzzle : AllPuzzles()) {
        const lm::EmptyMargins margins = puzzle->Margins();
        EXPECT_LE(margins.Widest(), lm::kMostEmptyLinesAtAnEdge)
            << puzzle->source << ": empty lines top " << margins.top << ", bottom "
            << margins.bottom << ", left " << margins.left << ", right " << margins.right;
    }
}

// Spreads the proofs over several workers, then judges the results on the test's own thread, so
// failures come out in puzzle order whichever proof ends first.
TEST_F(ShippedPuzzles, HaveExactlyOneSolutionWhichIsThePicture)
{
    const std::vector<const lm::Puzzle*> puzzles = AllPuzzles();
    const unsigned workers = lm::WorkerCount();
    std::vector<std::unique_ptr<lm::PicosatRunner>> solvers;
    for (unsigned worker = 0; worker < workers; ++worker) {
        // Each worker gets its own runner and scratch path, with process id and worker number in
        // the name, so proofs that run at the same time do not share files.
        const auto scratch =
            std::filesystem::temp_directory_path() /
            ("test-content-" + std::to_string(::getpid()) + "-" + std::to_string(worker));
        solvers.push_back(std::make_unique<lm::PicosatRunner>(KAV_PICOSAT, scratch));
    }
    // Sized in full beforehand, so each call writes to its own element. Appending from several
    // workers would need a lock and would lose the link between result and puzzle.
    std::vector<lm::UniquenessResult> results(puzzles.size());
    lm::ParallelRun(puzzles.size(), workers, [&](unsigned worker, std::size_t index) {
        results[index] = lm::UniquenessCheck::Run(*puzzles[index], *solvers[worker]);
    });
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_TRUE(results[i].Passed()) << puzzles[i]->source << ": " << results[i].detail;
    }
}

TEST_F(ShippedPuzzles, RiseInDifficultyThroughEveryPack)
{
    // Each problem found becomes a failure of its own; an empty list passes.
    for (const std::string& problem : lm::Difficulty::CurveProblems(packs_))
        ADD_FAILURE() << problem;
}

// The later packs ask for about three quarters of the work of random pictures
// of their size that have one solution.
TEST_F(ShippedPuzzles, EndInDemandingPacks)
{
    // The least median difficulty for each of these packs. They are looked up by folder name, so
    // their place in packs_ does not matter.
    const std::pair<const char*, double> leastMedians[] = {
        {"pack04", 55}, {"pack05", 90}, {"pack06", 140}};
    for (const auto& [folder, least] : leastMedians) {
        const auto pack = std::find_if(packs_.begin(), packs_.end(),
                                       [&](const lm::PuzzlePack& p) { return p.folder == folder; });
        // Must be fatal, because the iterator is dereferenced on the next line.
        ASSERT_NE(pack, packs_.end()) << folder;
        EXPECT_GE(lm::Difficulty::OfPack(*pack).median, least) << folder;
    }
}

// A player who wins every level of the packs before with 2 stars of 3 opens
// the next pack.
TEST_F(ShippedPuzzles, OpenEachPackToAPlayerWithTwoStarsEverywhereBefore)
{
    // Counts two stars for each puzzle in the packs already passed. A pack is compared before its
    // own puzzles are added, so the first one may ask for 0 at most. If it holds 20 puzzles, the
    // second may ask for up to 40.
    int starsBefore = 0;
    for (const lm::PuzzlePack& pack : packs_) {
        // Tutorial packs have no condition checked here and add no stars to the sum.
        if (pack.tutorial)
            continue;
        pugi::xml_document document;
        const std::string path = std::string(KAV_RESOURCE_DIR) + "/" + pack.folder + "/main/pack.xml";
        ASSERT_TRUE(document.load_file(path.c_str())) << path;
        // pugixml passes a missing node or attribute down the chain as a null object, so a gap
        // anywhere ends in the default -1. The expectation below then fails, instead of a missing
        // condition passing as 0.
        const int needed = document.child("pack")
                               .child("property")
                               .find_child_by_attribute("param", "key", "condition_to_pass")
                               .attribute("value")
                               .as_int(-1);
        EXPECT_GE(needed, 0) << path;
        EXPECT_LE(needed, starsBefore) << pack.folder;
        starsBefore += 2 * static_cast<int>(pack.puzzles.size());
    }
}
