// Any bytes as a window list and as a window description header: the listed files are read
// and the description's "_type" and "_name" judged, as the window manager does before it
// creates anything.

#include "engine/gui/WindowList.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    for (const std::string& file : ReadWindowListFiles(document))
        if (file.size() > size)
            __builtin_trap(); // a name longer than the input was made up
    (void)DescribesWindow(document);
    return 0;
}
