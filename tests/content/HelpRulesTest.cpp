// What the help teaches about solving, checked with the level maker's line solver: the
// numbers and cells its texts name and its line pictures show are read from the shipped
// strings and the picture sources, so a text or a picture that teaches a wrong deduction
// fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/LineSolver.h"

namespace lm = levelmaker;

namespace {

using Line = std::vector<lm::CellState>;

// The English string table: key to text.
std::map<std::string, std::string> ReadStrings()
{
    std::map<std::string, std::string> strings;
    pugi::xml_document document;
    const std::string path = std::string(KAV_RESOURCE_DIR) + "/data/en/strings.xml";
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    for (pugi::xpath_node row : document.select_nodes("//*[local-name()='Row']")) {
        std::vector<std::string> cells;
        for (pugi::xml_node cell : row.node().children())
            cells.push_back(cell.first_child().text().as_string());
        if (cells.size() >= 2)
            strings[cells[0]] = cells[1];
    }
    return strings;
}

// A help picture of one line: the clue written left of it and, for each cell, filled (a dark
// square inside), crossed (a cross inside) or left open.
struct LinePicture {
    lm::Clue clue;
    std::vector<char> cells; // '#', 'x' or '?'
};

LinePicture ReadLinePicture(const std::string& name)
{
    LinePicture picture;
    pugi::xml_document document;
    const std::string path = std::string(KAV_ART_DIR) + "/data/share/main/levelwin/" + name;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    const pugi::xml_node svg = document.child("svg");
    std::istringstream numbers(svg.child("text").text().as_string());
    for (int number = 0; numbers >> number;)
        picture.clue.push_back(number);
    std::vector<int> cellX;
    for (pugi::xml_node rect : svg.children("rect"))
        if (std::string(rect.attribute("width").value()) == "30")
            cellX.push_back(rect.attribute("x").as_int());
    std::sort(cellX.begin(), cellX.end());
    picture.cells.assign(cellX.size(), '?');
    auto cellAt = [&cellX](int x) {
        for (size_t i = 0; i < cellX.size(); ++i)
            if (x > cellX[i] && x < cellX[i] + 30)
                return static_cast<int>(i);
        return -1;
    };
    for (pugi::xml_node rect : svg.children("rect"))
        if (std::string(rect.attribute("width").value()) == "24")
            if (const int cell = cellAt(rect.attribute("x").as_int()); cell >= 0)
                picture.cells[static_cast<size_t>(cell)] = '#';
    const std::regex crossStart(R"(^M(\d+) 33 )");
    for (pugi::xml_node path : svg.children("path")) {
        std::smatch start;
        const std::string d = path.attribute("d").value();
        if (std::regex_search(d, start, crossStart))
            if (const int cell = cellAt(std::stoi(start[1])); cell >= 0)
                picture.cells[static_cast<size_t>(cell)] = 'x';
    }
    return picture;
}

std::string Text(const Line& line)
{
    std::string text;
    for (lm::CellState cell : line)
        text += cell == lm::CellState::Filled ? '#' : cell == lm::CellState::Empty ? 'x' : '?';
    return text;
}

// The solver's answer for a clue on a line of that many cells, nothing known yet.
std::string Solved(const lm::Clue& clue, size_t cells)
{
    Line line(cells, lm::CellState::Unknown);
    EXPECT_TRUE(lm::LineSolver::Solve(clue, line));
    return Text(line);
}

lm::Clue ClueOfFilled(const std::vector<char>& cells)
{
    std::vector<std::uint8_t> filled;
    for (char cell : cells)
        filled.push_back(cell == '#' ? 1 : 0);
    return lm::Clues::OfLine(filled);
}

class HelpRulesTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> strings = ReadStrings();
};

TEST_F(HelpRulesTest, TheOverlapPageNamesTheCellsTheSolverForcesAndShowsThem)
{
    const std::string text = strings["help_txt_logic_1"] + " " + strings["help_txt_logic_2"];
    std::smatch said;
    ASSERT_TRUE(std::regex_search(
        text, said,
        std::regex(R"(block of (\d+) in (\d+) cells.* cells (\d+) to (\d+) are always filled)")))
        << text;
    const int block = std::stoi(said[1]);
    const size_t cells = static_cast<size_t>(std::stoi(said[2]));
    const int first = std::stoi(said[3]);
    const int last = std::stoi(said[4]);
    // Exactly the named cells are forced; nothing is crossed out yet.
    std::string forced(cells, '?');
    for (int cell = first; cell <= last; ++cell)
        forced[static_cast<size_t>(cell - 1)] = '#';
    EXPECT_EQ(Solved({block}, cells), forced) << text;

    const LinePicture picture = ReadLinePicture("help_line_logic.svg");
    EXPECT_EQ(picture.clue, lm::Clue{block});
    EXPECT_EQ(std::string(picture.cells.begin(), picture.cells.end()), forced);
}

TEST_F(HelpRulesTest, TheRulesPageShowsALineOfItsClueWithGapsBetweenBlocks)
{
    std::smatch said;
    const std::string text = strings["help_txt_rules_1"];
    ASSERT_TRUE(std::regex_search(text, said, std::regex(R"(Clue ([\d ]+\d))"))) << text;
    lm::Clue clue;
    std::istringstream numbers(said[1].str());
    for (int number = 0; numbers >> number;)
        clue.push_back(number);

    const LinePicture picture = ReadLinePicture("help_line_solved.svg");
    EXPECT_EQ(picture.clue, clue);
    EXPECT_EQ(ClueOfFilled(picture.cells), clue);
    EXPECT_EQ(std::count(picture.cells.begin(), picture.cells.end(), '?'), 0)
        << "every cell of the solved line is decided";

    // "At least one empty cell between blocks": in the fewest cells the clue fits, the solver
    // leaves exactly one empty cell between blocks.
    size_t tightest = clue.size() - 1;
    for (int block : clue)
        tightest += static_cast<size_t>(block);
    std::string packed;
    for (int block : clue)
        packed += std::string(static_cast<size_t>(block), '#') + 'x';
    packed.pop_back();
    EXPECT_EQ(Solved(clue, tightest), packed);
}

TEST_F(HelpRulesTest, TheTipsHoldOnTheSolver)
{
    // "A zero or a full line is solved at once."
    ASSERT_EQ(strings["help_txt_tips_2"], "A zero or a full line is solved at once.");
    EXPECT_EQ(Solved({}, 10), std::string(10, 'x'));
    EXPECT_EQ(Solved({10}, 10), std::string(10, '#'));

    // "Cross out cells as soon as a line is complete.": with the solved picture's blocks all
    // filled, the solver crosses out exactly the cells the picture crosses.
    ASSERT_EQ(strings["help_txt_tips_3"], "Cross out cells as soon as a line is complete.");
    const LinePicture picture = ReadLinePicture("help_line_solved.svg");
    Line line;
    for (char cell : picture.cells)
        line.push_back(cell == '#' ? lm::CellState::Filled : lm::CellState::Unknown);
    ASSERT_TRUE(lm::LineSolver::Solve(picture.clue, line));
    EXPECT_EQ(Text(line), std::string(picture.cells.begin(), picture.cells.end()));
}

TEST_F(HelpRulesTest, TheHelpNamesNoControlTheGameLacks)
{
    // The game has no undo control (the curved arrow drops a selection still being dragged).
    for (const auto& [key, text] : strings) {
        if (key.rfind("help_txt_", 0) != 0)
            continue;
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(lower.find("undo"), std::string::npos) << key << ": " << text;
    }
}

} // namespace
