/*
 * Turns a puzzle's text into a Puzzle, or into a message about the first thing wrong with it.
 * ReadFile loads the whole file and hands it to ReadText, which takes the title and then the grid
 * size from the remaining lines. Rows are checked before they are stored, so a returned puzzle has
 * at least one cell and exactly width times height of them.
 */
#include "tools/levelmaker/PuzzleReader.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace levelmaker {

namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        // Files are opened in binary mode, so a CR LF line ending can leave its CR here; if kept,
        // it would count as a cell of the row.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

std::optional<Puzzle> PuzzleReader::ReadFile(const std::filesystem::path& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ReadText(text.str(), path.string(), error);
}

std::optional<Puzzle> PuzzleReader::ReadText(const std::string& text, const std::string& source,
                                             std::string& error)
{
    std::vector<std::string> lines = SplitLines(text);
    // Blank lines are dropped from the end alone; one between rows stays and fails the checks
    // below.
    while (!lines.empty() && IsBlank(lines.back()))
        lines.pop_back();
    if (lines.empty() || IsBlank(lines.front())) {
        error = source + ": the first line must hold the title";
        return std::nullopt;
    }
    if (lines.size() < 2) {
        error = source + ": the picture has no rows";
        return std::nullopt;
    }
    Puzzle puzzle;
    puzzle.source = source;
    puzzle.title = lines.front();
    puzzle.width = static_cast<int>(lines[1].size());
    puzzle.height = static_cast<int>(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& row = lines[i];
        const std::string where = source + ":" + std::to_string(i + 1);
        // The empty test is for the first row, which sets the width itself and so would match a
        // width of 0.
        if (static_cast<int>(row.size()) != puzzle.width || row.empty()) {
            error = where + ": every row must have the width of the first (" +
                    std::to_string(puzzle.width) + ")";
            return std::nullopt;
        }
        for (char cell : row) {
            if (cell != '#' && cell != '.') {
                error = where + ": only '#' and '.' may form the picture";
                return std::nullopt;
            }
            puzzle.cells.push_back(cell == '#' ? 1 : 0);
        }
    }
    return puzzle;
}

} // namespace levelmaker
