/*
 * Builds a trophy from its XML element and decides when it unlocks. The constructor reads texts,
 * bonus and pictures, then collects the conditions; Check later tests a value against them and
 * sets the unlocked flag, after which it answers false.
 */
#include "engine/services/G_TROPHY.h"

#include <cstdlib>

#include "engine/services/XmlValues.h"

namespace KAV {

namespace {

// A picture child that names no texture keeps the one the attribute gave.
void LoadPicture(G_ANIMATION& picture, const pugi::xml_node& child)
{
    if (!child)
        return;
    // Held back because Load can leave the name empty.
    const std::string attributeTexture = picture.TextureName();
    picture.Load(child);
    if (picture.TextureName().empty())
        picture.SetTextureName(attributeTexture);
}

} // namespace

void ReadConditionValue(KS_TROPHY_CONDITION& condition, const char* text)
{
    // The type must be set beforehand, as it picks the one field that is written.
    switch (condition.valueType) {
    case kTrophyFloat:
        condition.floatValue = static_cast<float>(DoubleFromText(text));
        break;
    case kTrophyInt:
        condition.intValue =
            static_cast<int32_t>(ClampInt(Int64FromText(text), INT32_MIN, INT32_MAX));
        break;
    case kTrophyUInt:
        // Negative numbers become 0 and larger ones stop at 4294967295.
        condition.uintValue = static_cast<uint32_t>(ClampInt(Int64FromText(text), 0, UINT32_MAX));
        break;
    default:
        condition.boolValue = FlagFromText(text);
        break;
    }
}

G_TROPHY::G_TROPHY(const pugi::xml_node& element)
{
    name = element.attribute("name").value();
    gc_id = element.attribute("gc_id").value();
    desc = element.attribute("desc").value();
    imageOpen.SetTextureName(element.attribute("image_open").value());
    imageClose.SetTextureName(element.attribute("image_close").value());
    bonus = static_cast<int32_t>(
        ClampInt(Int64FromText(element.attribute("bonus").value()), INT32_MIN, INT32_MAX));
    // Follows the attributes, because LoadPicture falls back on the names they set.
    LoadPicture(imageOpen, element.child("image_open"));
    LoadPicture(imageClose, element.child("image_close"));
    ReadConditions(element.child("condition"));
}

void G_TROPHY::ReadConditions(const pugi::xml_node& first)
{
    // Begins at the first "condition" child but then walks every later sibling, whatever its name;
    // the three attributes below decide which elements count.
    for (pugi::xml_node node = first; node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        const pugi::xml_attribute type = node.attribute("value_type");
        const pugi::xml_attribute value = node.attribute("value");
        const pugi::xml_attribute op = node.attribute("operator");
        if (!type || !value || !op)
            continue;
        KS_TROPHY_CONDITION condition;
        condition.name = node.attribute("name").value();
        condition.valueType = TrophyValueTypeFromText(type.value());
        condition.op = TrophyOperatorFromText(op.value());
        ReadConditionValue(condition, value.value());
        conditions.push_back(std::move(condition));
    }
}

bool G_TROPHY::Check(const KS_TROPHY_VALUE& value)
{
    // A trophy with no condition, or with several, does not unlock here.
    if (unlocked || conditions.size() != 1)
        return false;
    // Test answers with a number, and 1.0 or more counts as met.
    if (conditions.front().Test(value) < 1.0)
        return false;
    unlocked = true;
    return true;
}

} // namespace KAV
