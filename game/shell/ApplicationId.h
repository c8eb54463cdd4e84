#pragma once
// The game's application identifier: the password of every zip data group and the name the
// language manager knows the game by. Kept here alone so the two can never disagree.

#include <string_view>

namespace KAV {

inline constexpr std::string_view kApplicationId = "nonograms-kavgame1";
static_assert(kApplicationId.size() == 18, "the identifier is an 18-character text");

} // namespace KAV
