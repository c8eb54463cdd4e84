// Any bytes as an animation node: the sprite keys and the "ANIMATION" settings (grid,
// frames, fps, loop, ping-pong, reverse, flip), then played for a number of frames of a
// fixed length and shown frame by frame, as a copy too.

#include "engine/platform/KCFrameTimer.h"
#include "engine/scene/G_ANIMATION.h"

#include <pugixml.hpp>

using namespace KAV;

namespace {

constexpr int kFramesPlayed = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;

    G_ANIMATION animation;
    (void)animation.Load(document.document_element());
    animation.Play();
    g_frameDelta = 1.0f / 30.0f;
    for (int i = 0; i < kFramesPlayed; ++i)
        (void)animation.Update();
    for (int n = -3; n <= 3; ++n)
        animation.SetFrame(n);

    G_ANIMATION copy(animation);
    copy.Play();
    (void)copy.Update();
    return 0;
}
