#include "engine/platform/sdl/X11DisplayWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include "engine/platform/sdl/KCDisplayLoss.h"

namespace KAV {

namespace {

// Xlib calls it on whichever thread met the broken connection, and exits itself when it
// returns; it never does.
int OnDisplayIoError(Display*)
{
    KCDisplayLoss::End("the connection broke");
}

} // namespace

bool WatchX11Display(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return false;
    // The handler is Xlib's one for every connection: the message box's own display too.
    XSetIOErrorHandler(OnDisplayIoError);
    return true;
}

} // namespace KAV
