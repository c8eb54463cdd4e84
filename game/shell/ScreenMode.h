#pragma once
// Full screen or window, and the shape of the desktop around the game's 1024 by 768 picture.

#include "engine/core/EngineConstants.h"

namespace KAV {

class gcConfig;

// Set by ApplyFullscreen; at most one is true. Wide: bands left and right of the picture;
// tall: bands above and below. An exact 4:3 desktop counts as wide.
extern bool ScreenIsWide;
extern bool ScreenIsTall;

// A desktop smaller than 1024 by 768 forces the setting "fullscreen" on; then the 1024 by
// 768 mode (letterboxed) is set as the setting says, screen-relative positions take the
// picture's size, and the desktop is classified.
void ApplyFullscreen(gcConfig& config);
void ApplyFullscreen();

} // namespace KAV
