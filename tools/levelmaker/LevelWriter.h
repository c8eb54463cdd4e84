#pragma once
// Writes level files: the root "level" (its "title" names the picture) with a "settings" node (cell
// size, grid, blocks, block shift, board centre, bonus count and the three sprites "block",
// "selection_yes" and "selection_no") and a "gElements" node with one "element" per cell in
// row-major order, "type" 100 filled or 101 empty.

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tools/levelmaker/BoardData.h"
#include "tools/levelmaker/LevelLayout.h"
#include "tools/levelmaker/Puzzle.h"
#include "tools/levelmaker/PuzzleSet.h"

namespace levelmaker {

// Textures the level's sprites name, in the shared gameplay picture group; the block
// picture is one per cell size (BlockPicture::ResourceName), written with the levels.
inline constexpr const char* kSelectionYesTexture = "data/share/image/gameplay selection_yes.png";
inline constexpr const char* kSelectionNoTexture = "data/share/image/gameplay selection_no.png";

inline constexpr int kFilledType = 100;
inline constexpr int kEmptyType = 101;

class LevelWriter {
public:
    static void Fill(pugi::xml_document& document, const Puzzle& puzzle, const LevelLayout& layout);

    // Writes every pack's level files straight into resources/<pack folder>/,
    // laid out beside the board data given, and removes numbered level files there
    // that no puzzle writes any more; writes the block picture of every cell size
    // the levels use. Nothing else in resources is touched.
    [[nodiscard]] static bool WriteResources(const std::vector<PuzzlePack>& packs,
                                             const std::filesystem::path& resources,
                                             const BoardData& data, std::string& error);
    // The same beside the shipped data's built-in figures.
    [[nodiscard]] static bool WriteResources(const std::vector<PuzzlePack>& packs,
                                             const std::filesystem::path& resources,
                                             std::string& error);
};

} // namespace levelmaker
