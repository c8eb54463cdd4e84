/*
 * Runs the board rules over a list of level files and turns the outcome into text and an exit
 * code. The game data is loaded once, since every level is measured against it; the levels come
 * from the arguments or, failing that, from a scan of the resource folder. A level that cannot be
 * read counts as failing and the run goes on. The exit code is 2 for a missing resource folder
 * argument, 1 for a failure and 0 otherwise.
 */
#include "tools/levelmaker/BoardCheckCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "tools/levelmaker/BoardCheck.h"
#include "tools/levelmaker/BoardData.h"

namespace levelmaker {

namespace {

bool IsLevelFolder(const std::filesystem::path& folder)
{
    const std::string name = folder.filename().string();
    return name.rfind("pack", 0) == 0 || name.rfind("tutorial", 0) == 0;
}

bool IsNumberedLevel(const std::filesystem::path& file)
{
    const std::string stem = file.stem().string();
    // The empty test is needed because all_of is true for an empty range. So "12.xml" passes and
    // "12b.xml" does not. The unsigned char keeps isdigit defined for bytes above 127.
    return file.extension() == ".xml" && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<std::filesystem::path> ShippedLevels(const std::filesystem::path& resources)
{
    std::vector<std::filesystem::path> levels;
    std::error_code failure;
    for (const auto& folder : std::filesystem::directory_iterator(resources, failure)) {
        if (!folder.is_directory() || !IsLevelFolder(folder.path()))
            continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path(), failure)) {
            if (file.is_regular_file() && IsNumberedLevel(file.path()))
                levels.push_back(file.path());
        }
    }
    // Directory iteration has no set order, so sorting makes the report repeatable. Paths compare
    // as text: "10.xml" comes before "2.xml".
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The level's name in messages: its pack folder and file.
std::string NameOf(const std::filesystem::path& level)
{
    return (level.parent_path().filename() / level.filename()).string();
}

} // namespace

namespace {

void PrintBoxes(const CheckedLevel& level, const BoardData& data)
{
    for (const NumberBox& number : BoardCheck::NumberBoxes(level.layout, level.clues, data)) {
        std::cout << (number.row ? "row " : "column ") << number.line << ' ' << number.index << ' '
                  << number.value << ' ' << number.box.left << ' ' << number.box.top << ' '
                  << number.box.right << ' ' << number.box.bottom << '\n';
    }
}

} // namespace

int RunBoardCheck(const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = arguments;
    // Removed before args[0] is read, so the flag may stand anywhere, even ahead of the resource
    // folder.
    const bool boxes = std::erase(args, "--boxes") > 0;
    if (args.empty()) {
        std::cerr << "usage: levelmaker board RESOURCES [LEVEL.xml ...]\n";
        return 2;
    }
    const std::filesystem::path resources = args[0];
    std::string error;
    const std::optional<BoardData> data = BoardData::Load(resources, error);
    if (!data) {
        std::cerr << "levelmaker: " << error << '\n';
        return 1;
    }
    std::vector<std::filesystem::path> levels(args.begin() + 1, args.end());
    if (levels.empty())
        levels = ShippedLevels(resources);
    int failing = 0;
    for (const std::filesystem::path& file : levels) {
        const std::optional<CheckedLevel> level = BoardCheck::ReadLevel(file, error);
        if (!level) {
            std::cout << NameOf(file) << ": " << error << '\n';
            ++failing;
            continue;
        }
        if (boxes) {
            PrintBoxes(*level, *data);
            continue;
        }
        const std::vector<BoardProblem> problems = BoardCheck::CheckLevel(*level, *data, resources);
        for (const BoardProblem& problem : problems)
            std::cout << NameOf(file) << ": " << RuleName(problem.rule) << ": " << problem.detail
                      << '\n';
        // Counts levels, not problems: a level with three broken rules adds 1.
        failing += problems.empty() ? 0 : 1;
    }
    // The box branch skips the rules, so failing holds just the unreadable levels here.
    if (boxes)
        return failing == 0 ? 0 : 1;
    std::cout << levels.size() << " levels checked, " << failing << " break a board rule\n";
    // A run that found no levels fails too, so a wrong folder cannot pass as a success.
    return failing == 0 && !levels.empty() ? 0 : 1;
}

} // namespace levelmaker
