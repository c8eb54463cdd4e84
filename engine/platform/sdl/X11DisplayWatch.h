#pragma once
// Xlib's answer to a broken display connection is exit(), whose exit handlers then wait on
// the dead connection for ever. On SDL's X11 driver the window's display gets a handler that
// ends the program the platform's own way instead (KCDisplayLoss::End).

struct SDL_Window;

namespace KAV {

// True when the window is on X11 and the handler is in place (false on other drivers).
bool WatchX11Display(SDL_Window* window);

} // namespace KAV
