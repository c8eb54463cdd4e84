// Any bytes as a BMFont description (the "font" element of its XML form) over a texture
// of a fixed size: glyphs read, then looked up and measured for every alignment, with the
// glyph ids of the description and with the description's own text as the line.

#include "engine/core/Utf8.h"
#include "engine/render/KS_TEXTURE.h"
#include "engine/scene/KCBitmapFont.h"

#include <pugixml.hpp>

#include <string>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;

    KS_TEXTURE texture;
    texture.width = 256;
    texture.height = 128;
    KCBitmapFont font(document.child("font"), &texture);

    std::wstring line;
    for (const pugi::xml_node entry : document.child("font").child("chars").children())
        line += static_cast<wchar_t>(entry.attribute("id").as_int());
    line += L"?\nA";
    line += Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
    for (const wchar_t character : line) {
        (void)font.CharAdvance(character);
        (void)font.FindGlyph(character);
    }
    for (int32_t alignment = 0; alignment <= 8; ++alignment) {
        font.alignment = alignment;
        (void)font.LineWidth(line);
        (void)font.AlignOffsetX(line);
        (void)font.AlignOffsetY(line);
    }
    return 0;
}
