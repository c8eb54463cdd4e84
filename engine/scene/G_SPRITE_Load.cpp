// G_SPRITE read from its XML node: each key is the text of a child element.

#include "engine/scene/G_SPRITE.h"

#include <sstream>

#include "engine/core/KS_COLOR.h"
#include "engine/core/StringUtils.h"

namespace KAV {

namespace {

// Reads the first `Count` blank-separated numbers; false (and nothing written) when the
// text holds fewer.
template <class Number, size_t Count>
bool ReadNumbers(const std::string& text, Number (&out)[Count])
{
    std::istringstream stream(text);
    Number values[Count] = {};
    for (size_t i = 0; i < Count; ++i)
        if (!(stream >> values[i]))
            return false;
    for (size_t i = 0; i < Count; ++i)
        out[i] = values[i];
    return true;
}

// "x y": both numbers, or 0, 0 when the text does not hold two.
void ReadPair(const std::string& text, float& a, float& b)
{
    float pair[2] = {0.0f, 0.0f};
    (void)ReadNumbers(text, pair);
    a = pair[0];
    b = pair[1];
}

// "a r g b" as four decimal integers, alpha first; opaque white when it does not parse.
uint32_t ReadColor(const std::string& text)
{
    long channels[4] = {};
    if (!ReadNumbers(text, channels))
        return 0xFFFFFFFF;
    KS_COLOR color(0xFFFFFFFF);
    color.Parse(text);
    return color.ToUInt32();
}

} // namespace

bool G_SPRITE::Load(const pugi::xml_node& node)
{
    if (!node)
        return false;

    if (const pugi::xml_node file = node.child("FILE"))
        SetTextureName(file.text().as_string());
    else
        SetTextureName(node.attribute("TEXTURE").as_string());

    if (const pugi::xml_node hotSpot = node.child("HOT_SPOT"))
        SetHotSpotCode(HotSpotFromName(hotSpot.text().as_string()));

    if (const pugi::xml_node pos = node.child("POS")) {
        ReadPair(pos.text().as_string(), transform->position.x, transform->position.y);
        transform->position.z = 0.0f;
    }

    if (const pugi::xml_node whole = node.child("TRANSFORM"))
        transform->ParseString(whole.text().as_string());

    if (const pugi::xml_node size = node.child("SIZE")) {
        float w = 0.0f;
        float h = 0.0f;
        ReadPair(size.text().as_string(), w, h);
        SetSize(w, h);
    }

    if (const pugi::xml_node color = node.child("COLOR"))
        SetColor(ReadColor(color.text().as_string()));

    if (const pugi::xml_node texel = node.child("TEXEL")) {
        float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        if (ReadNumbers(texel.text().as_string(), uv))
            SetTexel(uv[0], uv[1], uv[2], uv[3]);
    }
    return true;
}

} // namespace KAV
