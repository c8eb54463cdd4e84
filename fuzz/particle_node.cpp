// Any bytes as a particle node: the system's settings read, then run for a number of
// frames of a fixed length (emitting, moving, ageing and freeing particles), as a copy too.
// Nothing is drawn: no renderer stands behind it.

#include "engine/platform/KCFrameTimer.h"
#include "engine/scene/G_PARTICLES.h"

#include <pugixml.hpp>

using namespace KAV;

namespace {

constexpr int kFramesRun = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;

    G_PARTICLES particles;
    (void)particles.Load(document.document_element());
    particles.System().emitting = true;
    g_frameDelta = 1.0f / 30.0f;
    for (int i = 0; i < kFramesRun; ++i)
        particles.System().Update();

    G_PARTICLES copy(particles);
    copy.System().emitting = true;
    copy.System().Update();
    return 0;
}
