#pragma once
// Reads the authored text form of a puzzle: the first line is the title, every
// further line is one row of the picture, '#' for a filled cell and '.' for an
// empty one. Blank lines after the picture are allowed; nothing else is.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/levelmaker/Puzzle.h"

namespace levelmaker {

class PuzzleReader {
public:
    // The puzzle, or nothing with a message in error (naming the file and line).
    [[nodiscard]] static std::optional<Puzzle> ReadFile(const std::filesystem::path& path,
                                                        std::string& error);
    [[nodiscard]] static std::optional<Puzzle>
    ReadText(const std::string& text, const std::string& source, std::string& error);
};

} // namespace levelmaker
