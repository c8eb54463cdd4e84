/*
 * Measures how many line deductions a set of clues takes and checks that the counts rise within
 * and between packs. Measure runs a Sweeper over one puzzle's clues; OfPack collects one count per
 * puzzle in pack order and derives the median and range from them. CurveProblems compares those
 * results and words each break as a message, while Report prints them. Nothing is cached, so every
 * call solves its puzzles again.
 */
#include "tools/levelmaker/Difficulty.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "tools/levelmaker/LineSolver.h"

namespace levelmaker {

namespace {

// Meant for one Run: cells_ keeps what was deduced, so a second Run would not start from an empty
// grid. The clues are held by reference and must outlive the object.
class Sweeper {
public:
    explicit Sweeper(const Clues& clues)
        : clues_(clues),
          cells_(static_cast<std::size_t>(clues.width * clues.height), CellState::Unknown)
    {
    }

    [[nodiscard]] DifficultyMeasure Run()
    {
        DifficultyMeasure measure;
        for (;;) {
            const int changed = SweepLines(true) + SweepLines(false);
            // A sweep that meets a contradiction is left out of both totals, as is the last one,
            // which changes nothing.
            if (contradiction_ || changed == 0)
                break;
            ++measure.passes;
            measure.lineDeductions += changed;
        }
        // False after a contradiction, and also when the sweeps stall with cells still unknown;
        // the totals then cover the work done up to that point.
        measure.solved = !contradiction_ &&
                         std::find(cells_.begin(), cells_.end(), CellState::Unknown) == cells_.end();
        return measure;
    }

private:
    [[nodiscard]] std::size_t CellIndex(bool row, int line, int position) const
    {
        // Cells are stored row by row. In a grid 15 wide, position 3 of column 2 is cell 3 * 15 +
        // 2 = 47.
        return row ? static_cast<std::size_t>(line * clues_.width + position)
                   : static_cast<std::size_t>(position * clues_.width + line);
    }

    // The number of lines of the one direction whose cells changed.
    int SweepLines(bool rows)
    {
        const int lines = rows ? clues_.height : clues_.width;
        const int length = rows ? clues_.width : clues_.height;
        int changed = 0;
        std::vector<CellState> line(static_cast<std::size_t>(length));
        // Lines of one direction share no cells, so their order does not affect the count; what
        // they deduce reaches the other direction through cells_.
        for (int index = 0; index < lines && !contradiction_; ++index) {
            for (int i = 0; i < length; ++i)
                line[i] = cells_[CellIndex(rows, index, i)];
            // Solve works on line in place, so the old state is kept to tell whether anything
            // changed.
            const std::vector<CellState> before = line;
            if (!LineSolver::Solve(rows ? clues_.rows[index] : clues_.columns[index], line)) {
                // The flag also ends the sweep in the other direction, whose loop tests it before
                // its first line.
                contradiction_ = true;
                break;
            }
            if (line == before)
                continue;
            ++changed;
            for (int i = 0; i < length; ++i)
                cells_[CellIndex(rows, index, i)] = line[i];
        }
        return changed;
    }

    const Clues& clues_;
    std::vector<CellState> cells_;
    bool contradiction_ = false;
};

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string PuzzleName(const PuzzlePack& pack, std::size_t index)
{
    return pack.folder + "/" + pack.puzzles[index].levelFileName + " \"" +
           pack.puzzles[index].puzzle.title + "\"";
}

void CheckOrder(const PuzzlePack& pack, const PackDifficulty& difficulty,
                std::vector<std::string>& problems)
{
    const std::size_t count = pack.puzzles.size();
    // Capped at half the pack so that no puzzle is checked as both early and late: 5 puzzles give
    // 2 at each end with the middle one unchecked, and a single puzzle gives 0.
    const std::size_t ends = std::min<std::size_t>(Difficulty::kPuzzlesAtEachEnd, count / 2);
    for (std::size_t i = 0; i < ends; ++i) {
        const int deductions = difficulty.lineDeductions[i];
        // A count equal to the median is a problem at either end, so a pack of four or more
        // equally hard puzzles has messages from both loops.
        if (deductions >= difficulty.median) {
            problems.push_back(PuzzleName(pack, i) + ": " + std::to_string(deductions) +
                               " line deductions, not below the pack's median of " +
                               Number(difficulty.median) + ", comes too early");
        }
    }
    for (std::size_t i = count - ends; i < count; ++i) {
        const int deductions = difficulty.lineDeductions[i];
        if (deductions <= difficulty.median) {
            problems.push_back(PuzzleName(pack, i) + ": " + std::to_string(deductions) +
                               " line deductions, not above the pack's median of " +
                               Number(difficulty.median) + ", comes too late");
        }
    }
}

} // namespace

DifficultyMeasure Difficulty::Measure(const Clues& clues)
{
    return Sweeper(clues).Run();
}

// Takes a copy because it sorts, while OfPack's list must stay in play order for CheckOrder. The
// values 28, 34, 35 and 45 give (34 + 35) / 2.0 = 34.5.
double Difficulty::Median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

PackDifficulty Difficulty::OfPack(const PuzzlePack& pack)
{
    PackDifficulty difficulty;
    difficulty.folder = pack.folder;
    for (const PackPuzzle& entry : pack.puzzles)
        difficulty.lineDeductions.push_back(Measure(Clues::Of(entry.puzzle)).lineDeductions);
    // An empty pack has no extremes to dereference, so its range stays 0 to 0.
    if (!difficulty.lineDeductions.empty()) {
        const auto [lowest, highest] =
            std::minmax_element(difficulty.lineDeductions.begin(), difficulty.lineDeductions.end());
        difficulty.lowest = *lowest;
        difficulty.highest = *highest;
    }
    difficulty.median = Median(difficulty.lineDeductions);
    return difficulty;
}

std::vector<std::string> Difficulty::CurveProblems(const std::vector<PuzzlePack>& packs)
{
    std::vector<std::string> problems;
    std::optional<PackDifficulty> previous;
    for (const PuzzlePack& pack : packs) {
        // A skipped pack does not become previous, so the next pack is compared with the last one
        // that was checked.
        if (pack.tutorial || pack.puzzles.empty())
            continue;
        PackDifficulty difficulty = OfPack(pack);
        // Equal medians pass; only a drop is reported.
        if (previous && difficulty.median < previous->median) {
            problems.push_back(pack.folder + ": median of " + Number(difficulty.median) +
                               " line deductions, below the " + Number(previous->median) +
                               " of " + previous->folder);
        }
        CheckOrder(pack, difficulty, problems);
        // Moved from last, once CheckOrder has read it.
        previous = std::move(difficulty);
    }
    return problems;
}

void Difficulty::Report(const std::vector<PuzzlePack>& packs, std::ostream& out)
{
    char line[160];
    for (const PuzzlePack& pack : packs) {
        for (const PackPuzzle& entry : pack.puzzles) {
            const Puzzle& puzzle = entry.puzzle;
            const DifficultyMeasure measure = Measure(Clues::Of(puzzle));
            // snprintf cuts the text to the buffer's size; the title is streamed separately, so
            // its length has no limit here.
            std::snprintf(line, sizeof line, "%s/%-8s %2dx%-2d %3d passes %4d line deductions  ",
                          pack.folder.c_str(), entry.levelFileName.c_str(), puzzle.width,
                          puzzle.height, measure.passes, measure.lineDeductions);
            out << line << puzzle.title << '\n';
        }
        // Tutorial packs are reported too, although CurveProblems passes over them.
        const PackDifficulty difficulty = OfPack(pack);
        out << pack.folder << ": " << pack.puzzles.size()
            << (pack.puzzles.size() == 1 ? " puzzle" : " puzzles") << ", line deductions median "
            << Number(difficulty.median) << ", range " << difficulty.lowest << " to "
            << difficulty.highest << '\n';
    }
}

} // namespace levelmaker
