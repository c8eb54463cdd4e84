#pragma once
// The screen edges: in full screen (and always on touch platforms) the letterbox margins
// around the 1024 by 768 picture are covered with a repeating tile and a thin line along
// the picture's edge, read from "data data.xml".

#include <memory>

#include "engine/scene/G_SPRITE.h"

namespace KAV {

class gcConfig;

inline constexpr const char* kEarSpritesName = "data data.xml";

// Made by LoadEarSprites, deleted by DeleteEarSprites (at shutdown).
extern std::unique_ptr<G_SPRITE> EarTileSprite;
extern std::unique_ptr<G_SPRITE> EarLineSprite;

// Reads root > "ear" > "ear_tile" and "ear_line", makes both textures repeat and binds them.
// False, without a message, when the file is missing or does not parse.
[[nodiscard]] bool LoadEarSprites();
void DeleteEarSprites();

// Every frame: the bands left and right of a wide screen, or above and below a tall one,
// drawn in the picture's own coordinates so they fall into the margins.
void DrawScreenEars(const gcConfig& config);
void DrawScreenEars();

} // namespace KAV
