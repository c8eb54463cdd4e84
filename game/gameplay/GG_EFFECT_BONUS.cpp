/*
 * Loads, copies and draws an effect that is a coin with a particle trail until SetNumber makes it
 * a text; textMode picks which of the two Draw shows. Load writes speed, deflection, end position
 * and text timing into one static block, so loading one object changes them for all. SetNumber
 * takes the text as its format and overwrites it, so each amount needs a fresh copy of the
 * template.
 */
#include "game/gameplay/GG_EFFECT_BONUS.h"

#include <vector>

#include "engine/core/FormatWide.h"
#include "engine/core/KCStringTable.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/scene/KCFontText.h"

namespace KAV {

GG_EFFECT_BONUS::Shared& GG_EFFECT_BONUS::Settings()
{
    static Shared shared;
    return shared;
}

GG_EFFECT_BONUS::GG_EFFECT_BONUS() = default;

GG_EFFECT_BONUS::GG_EFFECT_BONUS(const GG_EFFECT_BONUS& other)
    : font(other.font), coin(other.coin), trail(other.trail), textMode(other.textMode),
      text(other.text), textTransform(other.textTransform)
{
    // The copy's text starts without a parent transform, whatever the template's was attached to.
    textTransform.parent = nullptr;
}

void GG_EFFECT_BONUS::MoveTrailTo(float x, float y)
{
    KS_PARTICLE_AREA& area = trail.System().area;
    // The second corner shifts before the first is overwritten, which keeps the area's size: x
    // from 10 to 30 moved to 100 becomes 100 to 120. An x1 of 0 counts as no second corner.
    if (area.x1 != 0.0f) {
        area.x1 += x - area.x0;
        area.y1 += y - area.y0;
    }
    area.x0 = x;
    area.y0 = y;
}

void GG_EFFECT_BONUS::Load(const pugi::xml_node& element, const G_ANIMATION* coinAnimation,
                           const KCFontManager* fonts, const KCStringTable* strings)
{
    if (coinAnimation)
        coin = *coinAnimation;
    // An absent attribute leaves the shared value as it was, be it the default or one from an
    // earlier Load.
    Shared& shared = Settings();
    if (const pugi::xml_attribute speed = element.attribute("speed"))
        shared.speed = AsciiToFloat(speed.value());
    if (const pugi::xml_attribute deflection = element.attribute("deflection"))
        shared.deflection = static_cast<int32_t>(AsciiToFloat(deflection.value()));
    if (const pugi::xml_attribute end = element.attribute("endpos"))
        shared.endPosition.Parse(end.value());
    if (const pugi::xml_node fontNode = element.child("font")) {
        (void)font.Load(fontNode, fonts);
        if (const pugi::xml_node motion = fontNode.child("motion")) {
            if (const pugi::xml_attribute time = motion.attribute("time"))
                shared.textTime = AsciiToFloat(time.value());
            if (const pugi::xml_attribute start = motion.attribute("start")) {
                KS_VECTOR2 at;
                at.Parse(start.value());
                textTransform.position = KS_VECTOR3{at.x, at.y, 0.0f};
            }
            if (const pugi::xml_attribute offset = motion.attribute("endoffset"))
                shared.endOffset.Parse(offset.value());
        }
        if (const pugi::xml_node key = fontNode.child("text"))
            text = strings ? strings->GetWideStr(key.attribute("value").value())
                           : Utf8ToWide(key.attribute("value").value());
        // Keeps the template within SetNumber's buffer, which has room for this many characters
        // and a terminator.
        if (text.size() > kTextCapacity)
            text.resize(kTextCapacity);
    }
    if (const pugi::xml_node particles = element.child("particles_follow"))
        (void)trail.Load(particles);
    // The trail waits here until FollowParticles or Draw finds a transform on the coin.
    MoveTrailTo(-500.0f, -500.0f);
}

void GG_EFFECT_BONUS::SetNumber(int32_t amount)
{
    std::vector<wchar_t> buffer(kTextCapacity + 1, L'\0');
    const int length = FormatWide(buffer.data(), buffer.size(), text, amount);
    // A result of 0 or less leaves the text empty, and Draw then shows nothing.
    text.assign(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
    textMode = true;
}

void GG_EFFECT_BONUS::FollowParticles()
{
    if (coin.transform)
        MoveTrailTo(coin.transform->position.x, coin.transform->position.y);
    trail.System().emitting = true;
    trail.System().emissionTimeLeft = 0.0f;
}

void GG_EFFECT_BONUS::Draw()
{
    if (textMode) {
        KCFontText* drawn = font.font;
        if (!drawn || text.empty())
            return;
        // The font object is only borrowed, so its colour, alignment and parent are put back after
        // drawing. A parent left in place would point into this effect even after it is gone.
        const uint32_t color = drawn->color;
        const int32_t alignment = drawn->alignment;
        KS_TRANSFORM3* parent = drawn->transform.parent;
        drawn->color = font.color;
        drawn->alignment = font.hotSpot;
        drawn->transform.parent = &textTransform;
        // The amount is already in the text, and textTransform carries the position, hence 0, 0.
        drawn->DrawVerbatim(0.0f, 0.0f, text);
        drawn->transform.parent = parent;
        drawn->color = color;
        drawn->alignment = alignment;
        return;
    }
    if (coin.transform)
        MoveTrailTo(coin.transform->position.x, coin.transform->position.y);
    // The trail goes first so that the coin covers it.
    trail.System().Draw();
    coin.Draw();
}

void GG_EFFECT_BONUS::Update()
{
    trail.System().Update();
    (void)coin.Update();
}

void GG_EFFECT_BONUS::BindTextures()
{
    trail.BindTexture();
    coin.BindTexture();
}

void GG_EFFECT_BONUS::UnbindTextures()
{
    trail.UnbindTexture();
    coin.UnbindTexture();
}

} // namespace KAV
