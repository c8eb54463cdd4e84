/*
 * Collects the puzzle packs found under a root folder, in name order. Load picks the subfolders
 * whose names mark them as packs, and LoadPack reads the text files of each one through
 * PuzzleReader, pairing every puzzle with the level file name derived from its number. The first
 * error ends the whole load, so a caller gets a complete collection or none. A root without pack
 * folders gives an empty list, not an error.
 */
#include "tools/levelmaker/PuzzleSet.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "tools/levelmaker/PuzzleReader.h"

namespace levelmaker {

namespace {

// Directory iteration promises no order, so the sort is what makes the result repeatable. Names
// compare as text: 10-a.txt comes before 2-b.txt, while 02-b.txt comes before 10-a.txt.
std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder, bool folders)
{
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (folders ? entry.is_directory() : entry.is_regular_file())
            entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    return entries;
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::optional<PuzzlePack> LoadPack(const std::filesystem::path& folder, std::string& error)
{
    PuzzlePack pack;
    pack.folder = folder.filename().string();
    pack.tutorial = PuzzleSet::IsTutorialFolderName(pack.folder);
    std::set<std::string> levelNames;
    for (const std::filesystem::path& file : SortedEntries(folder, false)) {
        // Files of other types are passed over silently, but a .txt file with an unfit name stops
        // the load.
        if (file.extension() != ".txt")
            continue;
        const std::string levelName = PuzzleSet::LevelFileNameFor(file.filename().string());
        if (levelName.empty()) {
            error = file.string() + ": a puzzle file is named <number>-<words>.txt";
            return std::nullopt;
        }
        // For example, 3-cat.txt and 3-dog.txt both give 3.xml; the second insert fails, which
        // keeps one level from overwriting the other.
        if (!levelNames.insert(levelName).second) {
            error = file.string() + ": another puzzle of the pack has the number of " + levelName;
            return std::nullopt;
        }
        std::optional<Puzzle> puzzle = PuzzleReader::ReadFile(file, error);
        if (!puzzle)
            return std::nullopt;
        pack.puzzles.push_back({std::move(*puzzle), levelName});
    }
    return pack;
}

} // namespace

bool PuzzleSet::IsPackFolderName(const std::string& name)
{
    return BeginsWith(name, "pack");
}
bool PuzzleSet::IsTutorialFolderName(const std::string& name)
{
    return BeginsWith(name, "tutorial");
}

std::string PuzzleSet::LevelFileNameFor(const std::string& puzzleFileName)
{
    std::size_t digits = 0;
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    while (digits < puzzleFileName.size() &&
           std::isdigit(static_cast<unsigned char>(puzzleFileName[digits])))
        ++digits;
    // 12-red-fox.txt has two leading digits and then a dash, so it gives 12.xml; 12.txt has no
    // dash after its digits and gives an empty name.
    const bool wellNamed = digits > 0 && digits < puzzleFileName.size() &&
                           puzzleFileName[digits] == '-' && puzzleFileName.size() > 4 &&
                           puzzleFileName.ends_with(".txt");
    return wellNamed ? puzzleFileName.substr(0, digits) + ".xml" : std::string();
}

std::optional<std::vector<PuzzlePack>> PuzzleSet::Load(const std::filesystem::path& root,
                                                       std::string& error)
{
    if (!std::filesystem::is_directory(root)) {
        error = root.string() + ": not a folder";
        return std::nullopt;
    }
    std::vector<PuzzlePack> packs;
    for (const std::filesystem::path& folder : SortedEntries(root, true)) {
        const std::string name = folder.filename().string();
        if (!IsPackFolderName(name) && !IsTutorialFolderName(name))
            continue;
        std::optional<PuzzlePack> pack = LoadPack(folder, error);
        if (!pack)
            return std::nullopt;
        packs.push_back(std::move(*pack));
    }
    return packs;
}

} // namespace levelmaker
