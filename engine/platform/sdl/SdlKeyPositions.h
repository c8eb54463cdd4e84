#pragma once
// SDL's key numbers (scancodes) and the platform contract's key positions, both ways.

#include "engine/platform/KeyMap.h"

namespace KAV {

// KeyPosition::None for a scancode the game does not know.
[[nodiscard]] KeyPosition KeyPositionFromSdlScancode(int scancode);
// SDL_SCANCODE_UNKNOWN (0) for KeyPosition::None.
[[nodiscard]] int SdlScancodeFromKeyPosition(KeyPosition position);

} // namespace KAV
