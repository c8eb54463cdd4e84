// levelmaker: turns the authored puzzle pictures into the game's level files,
// proves that every puzzle is fair, and draws a contact sheet of the set.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelmaker/BoardCheckCommand.h"
#include "tools/levelmaker/BoardData.h"
#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/ContactSheet.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/LevelWriter.h"
#include "tools/levelmaker/LogicSolver.h"
#include "tools/levelmaker/ParallelRun.h"
#include "tools/levelmaker/PuzzleReader.h"
#include "tools/levelmaker/PuzzleSet.h"
#include "tools/levelmaker/UniquenessCheck.h"

#include <unistd.h>

namespace lm = levelmaker;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  levelmaker build PUZZLES RESOURCES     write the level files into RESOURCES/<pack>/\n"
    "                                          and the block pictures, laid out beside the\n"
    "                                          game data in RESOURCES\n"
    "  levelmaker board RESOURCES [LEVEL.xml ...]\n"
    "                                          check the levels' boards and clue numbers on\n"
    "                                          the screen (all levels in RESOURCES unless given)\n"
    "  levelmaker check PUZZLES [--picosat P]  prove every puzzle unique and solvable by line "
    "logic,\n"
    "                                          measure its difficulty and check that every\n"
    "                                          pack runs from easier to harder\n"
    "  levelmaker sheet PUZZLES OUTPUT.png [--font F] [--pack NAME]\n"
    "                                          draw every puzzle with its title\n"
    "  levelmaker explain PUZZLE.txt [--repair]\n"
    "                                          show where line logic gets stuck and which\n"
    "                                          single-cell changes would make it fair\n";

// The value after --name in the arguments, or the fallback.
std::string Option(const std::vector<std::string>& args, const std::string& name,
                   const std::string& fallback)
{
    // The bound leaves room for a value, so a name given as the last argument falls back. The
    // first occurrence wins when a name is repeated.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name)
            return args[i + 1];
    }
    return fallback;
}

// The message is printed here, so callers need only return 1 when they get nothing back.
std::optional<std::vector<lm::PuzzlePack>> LoadOrComplain(const std::string& root)
{
    std::string error;
    std::optional<std::vector<lm::PuzzlePack>> packs = lm::PuzzleSet::Load(root, error);
    if (!packs)
        std::cerr << "levelmaker: " << error << '\n';
    return packs;
}

int Build(const std::vector<std::string>& args)
{
    // The comma operator prints first and then yields the exit code. Throughout the commands here,
    // 2 means wrong usage and 1 means the work failed or a puzzle did not pass.
    if (args.size() < 2)
        return std::cerr << kUsage, 2;
    // All puzzles are read before anything is written, so a malformed one stops the build with the
    // resources untouched.
    const auto packs = LoadOrComplain(args[0]);
    if (!packs)
        return 1;
    std::string error;
    // The resources folder serves twice: the board data is read from it, and the results are then
    // written into it.
    const std::optional<lm::BoardData> data = lm::BoardData::Load(args[1], error);
    if (!data) {
        std::cerr << "levelmaker: " << error << '\n';
        return 1;
    }
    if (!lm::LevelWriter::WriteResources(*packs, args[1], *data, error)) {
        std::cerr << "levelmaker: " << error << '\n';
        return 1;
    }
    return 0;
}

// Prints every break of the packs' difficulty curve; true when there is none.
bool CheckCurve(const std::vector<lm::PuzzlePack>& packs)
{
    const std::vector<std::string> problems = lm::Difficulty::CurveProblems(packs);
    for (const std::string& problem : problems)
        std::cout << "difficulty curve: " << problem << '\n';
    return problems.empty();
}

// A picture with whole empty lines at an edge is a smaller puzzle in disguise: its board
// takes more room and smaller cells than its picture needs.
void WarnAboutEmptyMargins(const std::vector<const lm::Puzzle*>& puzzles)
{
    for (const lm::Puzzle* puzzle : puzzles) {
        const lm::EmptyMargins margins = puzzle->Margins();
        // The limit itself is still accepted: with a limit of 3, margins of 3 at every edge pass
        // and a single margin of 4 warns.
        if (margins.Widest() <= lm::kMostEmptyLinesAtAnEdge)
            continue;
        std::cout << "warning: " << puzzle->source << ": empty lines at the edges (top "
                  << margins.top << ", bottom " << margins.bottom << ", left " << margins.left
                  << ", right " << margins.right << "), more than "
                  << lm::kMostEmptyLinesAtAnEdge << " at one edge\n";
    }
}

int Check(const std::vector<std::string>& args)
{
    if (args.empty())
        return std::cerr << kUsage, 2;
    const auto packs = LoadOrComplain(args[0]);
    if (!packs)
        return 1;
    const std::string picosat = Option(args, "--picosat", LEVELMAKER_PICOSAT);
    // This flat list of pointers lets the parallel run address puzzles by index. They point into
    // packs, which must stay alive and unchanged until the reporting below is done.
    std::vector<const lm::Puzzle*> puzzles;
    for (const lm::PuzzlePack& pack : *packs) {
        for (const lm::PackPuzzle& entry : pack.puzzles)
            puzzles.push_back(&entry.puzzle);
    }
    const auto started = std::chrono::steady_clock::now();
    // There is one slot per puzzle, sized before the run starts. Each job writes just the slot of
    // its own index, so no lock is needed, and the report comes out in puzzle order whichever
    // worker finishes first.
    std::vector<std::string> problems(puzzles.size());
    std::vector<std::unique_ptr<lm::PicosatRunner>> solvers;
    const unsigned workers = lm::WorkerCount();
    for (unsigned worker = 0; worker < workers; ++worker) {
        // The process id and the worker number together keep scratch paths apart, both between the
        // workers here and between checks running at the same time.
        const auto scratch =
            std::filesystem::temp_directory_path() /
            ("levelmaker-check-" + std::to_string(::getpid()) + "-" + std::to_string(worker));
        solvers.push_back(std::make_unique<lm::PicosatRunner>(picosat, scratch));
    }
    // The worker number selects the solver, so workers running side by side do not share one.
    // Anything else added to this job must likewise be indexed by puzzle or by worker.
    lm::ParallelRun(puzzles.size(), workers, [&](unsigned worker, std::size_t index) {
        const lm::Puzzle& puzzle = *puzzles[index];
        const lm::LogicResult logic = lm::LogicSolver::Solve(lm::Clues::Of(puzzle));
        if (!logic.Solved()) {
            problems[index] +=
                " line logic leaves " + std::to_string(logic.UnknownCount()) + " cells open;";
        }
        // This runs even when line logic got stuck, since the two findings differ: clues may have
        // a single solution that line logic cannot reach. Both messages then end up in the same
        // line of the report.
        const lm::UniquenessResult unique = lm::UniquenessCheck::Run(puzzle, *solvers[worker]);
        if (!unique.Passed())
            problems[index] += " " + unique.detail + ";";
    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int failures = 0;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        if (problems[i].empty())
            continue;
        // This counts puzzles, not messages: one that fails both tests adds 1.
        ++failures;
        std::cout << puzzles[i]->source << ":" << problems[i] << '\n';
    }
    // Margin warnings are advice and leave the exit code alone.
    WarnAboutEmptyMargins(puzzles);
    lm::Difficulty::Report(*packs, std::cout);
    std::printf("%zu puzzles checked in %.2f s, %d unfair\n", puzzles.size(), seconds, failures);
    // CheckCurve stands first so that its problems are printed even when puzzles have already
    // failed; with the operands swapped, the short circuit would skip it. The whole condition
    // selects the exit code, 0 when both hold.
    return CheckCurve(*packs) && failures == 0 ? 0 : 1;
}

int Sheet(const std::vector<std::string>& args)
{
    // The puzzle folder and the output path are taken by position, so options have to follow them.
    if (args.size() < 2)
        return std::cerr << kUsage, 2;
    auto packs = LoadOrComplain(args[0]);
    if (!packs)
        return 1;
    const std::string only = Option(args, "--pack", "");
    if (!only.empty()) {
        // The name must equal the folder name in full; one that matches no pack leaves the list
        // empty.
        std::erase_if(*packs, [&](const lm::PuzzlePack& pack) { return pack.folder != only; });
    }
    std::string error;
    if (!lm::ContactSheet::Write(*packs, Option(args, "--font", LEVELMAKER_FONT), args[1], error)) {
        std::cerr << "levelmaker: " << error << '\n';
        return 1;
    }
    return 0;
}

void PrintGrid(const std::vector<lm::CellState>& cells, int width)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::cout << (cells[i] == lm::CellState::Filled  ? '#'
                      : cells[i] == lm::CellState::Empty ? '.'
                                                         : '?');
        // A line ends after each full row: with width 5, after cells 4 and 9. The width must not
        // be 0, which holds for puzzles that came through PuzzleReader.
        if ((i + 1) % static_cast<std::size_t>(width) == 0)
            std::cout << '\n';
    }
}

// Open cells left by line logic after flipping each single cell, fewest first.
std::multimap<int, std::pair<int, int>> SingleCellChanges(const lm::Puzzle& puzzle)
{
    // The key is the number of open cells, so the map sorts the best changes to the front, and
    // equal counts keep their row by row order. Each entry costs a full solve: a 10 by 10 picture
    // takes 100 of them. The stored pair is row first, then column.
    std::multimap<int, std::pair<int, int>> changes;
    for (int row = 0; row < puzzle.height; ++row) {
        for (int column = 0; column < puzzle.width; ++column) {
            // A fresh copy for each cell keeps the changes independent, so each entry differs from
            // the given puzzle in exactly one cell.
            lm::Puzzle changed = puzzle;
            auto& cell = changed.cells[static_cast<std::size_t>(row * puzzle.width + column)];
            cell = cell != 0 ? 0 : 1;
            changes.emplace(lm::LogicSolver::Solve(lm::Clues::Of(changed)).UnknownCount(),
                            std::make_pair(row, column));
        }
    }
    return changes;
}

std::string Describe(const lm::Puzzle& puzzle, std::pair<int, int> cell)
{
    // The pair holds the row first while IsFilled takes the column first, hence the swap. Output
    // counts from 1, so an empty cell at (0, 4) reads as fill row 1 column 5.
    return (puzzle.IsFilled(cell.second, cell.first) ? "clear row " : "fill row ") +
           std::to_string(cell.first + 1) + " column " + std::to_string(cell.second + 1);
}

// Flips the best cell again and again (at most a few times) and prints the
// picture it ends with, as a starting point for a hand-made fix.
void Repair(lm::Puzzle puzzle)
{
    // Each round flips the cell that leaves the fewest open cells at that moment, even if that is
    // no better than before. The limit is what ends the loop when no flip reaches 0.
    for (int step = 0; step < 8; ++step) {
        const auto changes = SingleCellChanges(puzzle);
        // These names refer into changes, so it must outlive their use in this round. Taking the
        // first entry needs a puzzle with at least one cell.
        const auto& [open, cell] = *changes.begin();
        // The change is described before it is made, because the wording depends on whether the
        // cell is filled now.
        std::cout << "  " << Describe(puzzle, cell) << ": " << open << " open\n";
        auto& value =
            puzzle.cells[static_cast<std::size_t>(cell.first * puzzle.width + cell.second)];
        value = value != 0 ? 0 : 1;
        if (open == 0)
            break;
    }
    // The picture is converted to cell states so that PrintGrid can show it; no cell is unknown
    // here, so no question mark appears.
    std::vector<lm::CellState> cells;
    for (std::uint8_t value : puzzle.cells)
        cells.push_back(value != 0 ? lm::CellState::Filled : lm::CellState::Empty);
    PrintGrid(cells, puzzle.width);
}

int Explain(const std::vector<std::string>& args)
{
    if (args.empty())
        return std::cerr << kUsage, 2;
    std::string error;
    std::optional<lm::Puzzle> puzzle = lm::PuzzleReader::ReadFile(args[0], error);
    if (!puzzle)
        return std::cerr << "levelmaker: " << error << '\n', 1;
    const lm::LogicResult logic = lm::LogicSolver::Solve(lm::Clues::Of(*puzzle));
    if (logic.Solved()) {
        const lm::DifficultyMeasure measure = lm::Difficulty::Measure(lm::Clues::Of(*puzzle));
        std::cout << "fair: line logic solves it with " << measure.lineDeductions
                  << " line deductions in " << measure.passes << " passes\n";
        return 0;
    }
    std::cout << "line logic leaves " << logic.UnknownCount() << " cells open ('?'):\n";
    PrintGrid(logic.cells, puzzle->width);
    // The flag may stand anywhere in the arguments, though the first one is always taken as the
    // puzzle file.
    if (std::find(args.begin(), args.end(), "--repair") != args.end()) {
        Repair(*puzzle);
        // Repair works on its own copy and just prints, so the puzzle file still holds the stuck
        // picture and the exit code says so.
        return 1;
    }
    int shown = 0;
    for (const auto& [open, cell] : SingleCellChanges(*puzzle)) {
        // The comparison uses the count before the increment, the second test the count after it.
        // Up to 12 fair changes are listed, but others only within the first 6 places: 2 fair
        // changes are followed by up to 4 others, while after 8 fair ones the first other change
        // ends the list.
        if (shown++ == 12 || (open > 0 && shown > 6))
            break;
        std::cout << "  " << Describe(*puzzle, cell)
                  << (open == 0 ? ": fair" : ": " + std::to_string(open) + " open") << '\n';
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> all(argv + 1, argv + argc);
    if (all.empty())
        return std::cerr << kUsage, 2;
    // The command word is removed, so args[0] is the first operand in every command.
    const std::vector<std::string> args(all.begin() + 1, all.end());
    if (all[0] == "build")
        return Build(args);
    if (all[0] == "check")
        return Check(args);
    if (all[0] == "sheet")
        return Sheet(args);
    if (all[0] == "board")
        return lm::RunBoardCheck(args);
    if (all[0] == "explain")
        return Explain(args);
    std::cerr << kUsage;
    return 2;
}
