#pragma once
// Draws every puzzle's picture with its title into one PNG, pack by pack, so
// the whole set can be reviewed by eye.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelmaker/PuzzleSet.h"

namespace levelmaker {

class ContactSheet {
public:
    // fontPath: a TrueType font for the titles and pack headings.
    [[nodiscard]] static bool Write(const std::vector<PuzzlePack>& packs,
                                    const std::filesystem::path& fontPath,
                                    const std::filesystem::path& output, std::string& error);
};

} // namespace levelmaker
