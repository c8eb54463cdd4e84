#pragma once
// Which of SDL's video drivers the game may run on. SDL falls back to drivers that show
// nothing ("offscreen" draws into memory, "dummy" draws nowhere) when it finds no display;
// the game would then run forever where nobody can see or close it.

#include <string>

namespace KAV {

// True for the drivers that draw where nobody sees: "offscreen" and "dummy" (any case).
[[nodiscard]] bool IsInvisibleVideoDriver(const char* driver);

// Whether the game may run on `driver`, the one SDL started: every driver that shows a
// window may; an invisible one only when `requested` (SDL_VIDEODRIVER, a comma-separated
// list in newer SDL versions, may be null) names it, as tests and headless tools do.
[[nodiscard]] bool IsVideoDriverAccepted(const char* driver, const char* requested);

// The line standard error gets when the game has no display to show its window on;
// `detail` (SDL's reason, may be empty) ends it.
[[nodiscard]] std::string NoDisplayMessage(const std::string& detail);

} // namespace KAV
