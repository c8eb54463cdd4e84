/*
 * Turns the puzzles of each pack into level XML files and keeps the pack folders in step with
 * them. For each puzzle WriteResources asks LevelLayout for a layout, has Fill build the document
 * from it and saves that. The file names are gathered per pack, so that leftover numbered files
 * can be removed once the pack is saved; the cell sizes are gathered over all packs, so that the
 * block pictures can be drawn last. A failure stops the run with a message in error, and what was
 * written before it stays on disk.
 */
#include "tools/levelmaker/LevelWriter.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "tools/levelmaker/BlockPicture.h"
#include "tools/levelmaker/Clues.h"

namespace levelmaker {

namespace {

std::string Pair(double first, double second)
{
    // A stream prints a double without trailing zeros, so whole numbers come out like integers: 40
    // and 40 give "40 40", while a board centre on a half pixel gives "412.5 300".
    std::ostringstream text;
    text << first << ' ' << second;
    return text.str();
}

// The size is in pixels. For the block frame at 40-pixel cells it is 5 * 40 + 2 * 2 = 204, which
// makes SIZE read "204 204".
void AddSprite(pugi::xml_node settings, const char* name, const char* texture, const char* hotSpot,
               int width, int height)
{
    pugi::xml_node sprite = settings.append_child(name);
    sprite.append_child("FILE").text().set(texture);
    sprite.append_child("HOT_SPOT").text().set(hotSpot);
    sprite.append_child("SIZE").text().set(Pair(width, height).c_str());
}

// Decides which files RemoveStaleLevels may delete: "12.xml" qualifies, "12a.xml" and "12.txt" do
// not. The stem is tested for being empty because all_of is true on an empty range.
bool IsNumberedLevelFile(const std::filesystem::path& path)
{
    const std::string stem = path.stem().string();
    return path.extension() == ".xml" && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Looks only at the folder itself, not at its subfolders. The set holds the names of a single
// pack, so each pack needs a folder of its own; otherwise the later pack would delete the levels
// of the earlier one.
bool RemoveStaleLevels(const std::filesystem::path& folder, const std::set<std::string>& written,
                       std::string& error)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || !IsNumberedLevelFile(entry.path()))
            continue;
        if (written.count(entry.path().filename().string()) != 0)
            continue;
        std::error_code failure;
        if (!std::filesystem::remove(entry.path(), failure)) {
            error = entry.path().string() + ": cannot remove the stale level file";
            return false;
        }
    }
    return true;
}

} // namespace

// The grid size comes from the layout and the elements from the puzzle, so both must belong to the
// same puzzle. The reset lets a caller pass a document that already has content.
void LevelWriter::Fill(pugi::xml_document& document, const Puzzle& puzzle,
                       const LevelLayout& layout)
{
    document.reset();
    pugi::xml_node root = document.append_child("level");
    root.append_attribute("title") =
        puzzle.title.c_str(); // for people reading the file; the game ignores it
    pugi::xml_node settings = root.append_child("settings");
    // pugixml copies the text it is given, so the temporary string from Pair need not outlive the
    // statement.
    settings.append_attribute("elSize") = Pair(layout.cellSize, layout.cellSize).c_str();
    settings.append_attribute("grid") = Pair(layout.columns, layout.rows).c_str();
    settings.append_attribute("block") = Pair(layout.blockCells, layout.blockCells).c_str();
    settings.append_attribute("shiftBlock") = Pair(layout.shift, layout.shift).c_str();
    settings.append_attribute("position") = Pair(layout.positionX, layout.positionY).c_str();
    settings.append_attribute("bonuses") = layout.bonuses;
    // The decoration draws the block frame from its upper-left corner; the
    // selection marks hang on the cell's centre.
    AddSprite(settings, "block", BlockPicture::ResourceName(layout.cellSize).c_str(), "HS_UL",
              layout.BlockFrameSize(), layout.BlockFrameSize());
    AddSprite(settings, "selection_yes", kSelectionYesTexture, "HS_MID", layout.cellSize,
              layout.cellSize);
    AddSprite(settings, "selection_no", kSelectionNoTexture, "HS_MID", layout.cellSize,
              layout.cellSize);
    pugi::xml_node elements = root.append_child("gElements");
    for (std::uint8_t cell : puzzle.cells) {
        elements.append_child("element").append_attribute("type") =
            cell != 0 ? kFilledType : kEmptyType;
    }
}

bool LevelWriter::WriteResources(const std::vector<PuzzlePack>& packs,
                                 const std::filesystem::path& resources, std::string& error)
{
    return WriteResources(packs, resources, BoardData{}, error);
}

bool LevelWriter::WriteResources(const std::vector<PuzzlePack>& packs,
                                 const std::filesystem::path& resources, const BoardData& data,
                                 std::string& error)
{
    // A set shared by all packs, so a cell size used by many levels gets its picture drawn once.
    std::set<int> cellSizes;
    for (const PuzzlePack& pack : packs) {
        const std::filesystem::path folder = resources / pack.folder;
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        // The folder itself is tested instead of the result of create_directories, which is also
        // false when the folder was there already.
        if (!std::filesystem::is_directory(folder)) {
            error = folder.string() + ": cannot create the folder";
            return false;
        }
        std::set<std::string> written;
        for (const PackPuzzle& entry : pack.puzzles) {
            std::string why;
            const std::optional<LevelLayout> layout =
                LevelLayout::For(Clues::Of(entry.puzzle), pack.tutorial, data, &why);
            if (!layout) {
                error = entry.puzzle.source +
                        ": at no cell size do the board and its clues fit the screen apart (" +
                        why + ")";
                return false;
            }
            cellSizes.insert(layout->cellSize);
            pugi::xml_document document;
            Fill(document, entry.puzzle, *layout);
            const std::filesystem::path file = folder / entry.levelFileName;
            if (!document.save_file(file.c_str(), "\t", pugi::format_default,
                                    pugi::encoding_utf8)) {
                error = file.string() + ": cannot be written";
                return false;
            }
            written.insert(entry.levelFileName);
        }
        // Runs only after every puzzle of the pack is saved, so a failed layout or write leaves
        // the older level files of this pack in place. A pack with no puzzles loses all its
        // numbered files.
        if (!RemoveStaleLevels(folder, written, error))
            return false;
    }
    // LevelLayout::For keeps the default block size and gap, so drawing with the same two
    // constants makes each picture match the frame size that Fill wrote.
    for (const int cellSize : cellSizes) {
        const BlockPicture picture =
            BlockPicture::Draw(cellSize, ScreenRules::kBlockCells, ScreenRules::kBlockGap);
        if (!picture.Write(resources, error))
            return false;
    }
    return true;
}

} // namespace levelmaker
