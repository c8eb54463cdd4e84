#pragma once
// The authored puzzle collection: one folder per pack ("pack..." for the
// numbered packs, "tutorial..." for the tutorial packs), each holding one
// text file per puzzle named "<number>-<words>.txt". Packs and puzzles are
// taken in name order, which is also the game's play order.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelmaker/Puzzle.h"

namespace levelmaker {

struct PackPuzzle {
    Puzzle puzzle;
    std::string levelFileName; // "<number>.xml"
};

struct PuzzlePack {
    std::string folder; // the pack's folder name, also its folder in the game's resources
    bool tutorial = false;
    std::vector<PackPuzzle> puzzles;
};

class PuzzleSet {
public:
    // Every pack under root; nothing with a message in error for a malformed
    // file, a misnamed file or two puzzles that would write the same level file.
    [[nodiscard]] static std::optional<std::vector<PuzzlePack>>
    Load(const std::filesystem::path& root, std::string& error);
    // "<number>.xml" for "<number>-<words>.txt"; empty when the name does not fit.
    [[nodiscard]] static std::string LevelFileNameFor(const std::string& puzzleFileName);
    [[nodiscard]] static bool IsPackFolderName(const std::string& name);
    [[nodiscard]] static bool IsTutorialFolderName(const std::string& name);
};

} // namespace levelmaker
