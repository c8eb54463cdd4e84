#pragma once
// "levelmaker board RESOURCES [LEVEL.xml ...]": checks level files against the board rules
// beside the game data of a resource folder, one line per broken rule naming the level and
// the rule; without level files, every numbered level of every pack and tutorial folder.
// With --boxes it prints, instead, where the game draws each clue number of the levels:
// "row|column LINE INDEX VALUE LEFT TOP RIGHT BOTTOM" in screen pixels, right and bottom
// excluded (for tests that look at a screenshot).

#include <string>
#include <vector>

namespace levelmaker {

[[nodiscard]] int RunBoardCheck(const std::vector<std::string>& args);

} // namespace levelmaker
