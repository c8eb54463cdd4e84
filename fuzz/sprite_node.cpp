// Any bytes as a sprite node of a scene or GUI description: the keys read (texture name,
// hot spot, position, transform, size, colour, texels), copied and assigned. No renderer
// or repository stands behind it, so nothing is bound.

#include "engine/scene/G_SPRITE.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    G_SPRITE sprite(document.document_element());
    G_SPRITE copy(sprite);
    copy = sprite;
    (void)copy.Load(document.document_element().first_child());
    return 0;
}
