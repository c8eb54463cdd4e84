/*
 * Reads a transform and turns screen fractions into pixels, using one screen size shared by all
 * such transforms. The conversion happens in Load, so the size must be set before; transforms
 * already loaded keep their pixels.
 */
#include "engine/scene/KS_TRANSFORM3_AUTO.h"

#include "engine/core/EngineConstants.h"

#include "engine/core/StringUtils.h"

namespace KAV {

namespace {

float g_screenWidth = static_cast<float>(kBaseWidth);
float g_screenHeight = static_cast<float>(kBaseHeight);

} // namespace

KS_TRANSFORM3_AUTO& KS_TRANSFORM3_AUTO::operator=(const KS_TRANSFORM3_AUTO& other)
{
    CopyFrom(other);
    autoX = other.autoX;
    autoY = other.autoY;
    return *this;
}

void KS_TRANSFORM3_AUTO::Load(const pugi::xml_node& node)
{
    // Comes first, so that a fraction overrides the text's position on its axis.
    ParseString(node.text().get());
    if (const pugi::xml_attribute x = node.attribute("auto_x")) {
        autoX = AsciiToFloat(x.value());
        // A fraction of 0.5 on a width of 1024 gives 512.
        position.x = autoX * g_screenWidth;
    }
    if (const pugi::xml_attribute y = node.attribute("auto_y")) {
        autoY = AsciiToFloat(y.value());
        position.y = autoY * g_screenHeight;
    }
}

void KS_TRANSFORM3_AUTO::SetScreenSize(float width, float height)
{
    g_screenWidth = width;
    g_screenHeight = height;
}

float KS_TRANSFORM3_AUTO::ScreenWidth()
{
    return g_screenWidth;
}

float KS_TRANSFORM3_AUTO::ScreenHeight()
{
    return g_screenHeight;
}

} // namespace KAV
