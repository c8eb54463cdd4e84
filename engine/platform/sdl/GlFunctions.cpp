/*
 * Expands the header's list into one lookup and null check per entry point.
 */
#include "engine/platform/sdl/GlFunctions.h"

#include <SDL2/SDL_video.h>

namespace KAV {

bool LoadGlFunctions(KS_GL_FUNCTIONS& gl)
{
    bool complete = true;
// A missing entry clears the flag but does not stop later ones from loading.
#define KAV_GL_LOAD_MEMBER(type, member, name)                                                     \
    gl.member = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                              \
    complete = complete && gl.member != nullptr;
    KAV_GL_FUNCTIONS(KAV_GL_LOAD_MEMBER)
#undef KAV_GL_LOAD_MEMBER
    return complete;
}

} // namespace KAV
