// One outside check: the clue numbers the game computes from every shipped level file equal
// those of the level maker, which proved each puzzle unique.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/gameplay/BoardFixture.h"
#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/PuzzleSet.h"

namespace KAV::testing {
namespace {

std::vector<int> Lengths(const gcNumbers::Line& line)
{
    std::vector<int> lengths;
    for (const gcNumberGroup* group : line)
        lengths.push_back(group->length);
    return lengths;
}

// The level maker writes an empty clue for a line without filled cells; the game shows 0.
std::vector<int> Shown(const levelmaker::Clue& clue)
{
    return clue.empty() ? std::vector<int>{0} : std::vector<int>(clue.begin(), clue.end());
}

TEST_F(BoardFixture, EveryShippedLevelGivesTheCluesTheLevelMakerProved)
{
    std::string error;
    const auto packs = levelmaker::PuzzleSet::Load(KAV_PUZZLE_DIR, error);
    ASSERT_TRUE(packs) << error;
    int levels = 0;
    for (const levelmaker::PuzzlePack& pack : *packs) {
        for (const levelmaker::PackPuzzle& entry : pack.puzzles) {
            const std::filesystem::path file =
                std::filesystem::path(KAV_BUILD_RESOURCES_DIR) / pack.folder / entry.levelFileName;
            pugi::xml_document level;
            ASSERT_TRUE(level.load_file(file.c_str())) << file;
            const pugi::xml_node root = level.document_element();
            ASSERT_TRUE(layout.Load(root.child("settings"))) << file;
            ASSERT_TRUE(board->Load(root.child("gElements"))) << file;
            const levelmaker::Clues clues = levelmaker::Clues::Of(entry.puzzle);
            const gcNumbers& numbers = board->Numbers();
            ASSERT_EQ(numbers.Rows().size(), clues.rows.size()) << file;
            ASSERT_EQ(numbers.Columns().size(), clues.columns.size()) << file;
            for (size_t r = 0; r < clues.rows.size(); ++r)
                EXPECT_EQ(Lengths(numbers.Rows()[r]), Shown(clues.rows[r])) << file << " row " << r;
            for (size_t c = 0; c < clues.columns.size(); ++c)
                EXPECT_EQ(Lengths(numbers.Columns()[c]), Shown(clues.columns[c]))
                    << file << " column " << c;
            board->ClearLevel();
            ++levels;
        }
    }
    EXPECT_GT(levels, 0);
}

} // namespace
} // namespace KAV::testing
