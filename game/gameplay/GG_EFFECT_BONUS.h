#pragma once
// One bonus fly-text: a coin that plays on the bonus cell, flies along a curve to the money
// counter trailed by particles, and turns there into a text (the localised template with the
// amount) that drifts and fades. The gameplay keeps one template read from the effects file
// and a copy per running fly-text. The flight settings are shared by every fly-text.

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/G_PARTICLES.h"
#include "engine/scene/KS_FONT_REF.h"

namespace KAV {

class KCFontManager;
class KCStringTable;

class GG_EFFECT_BONUS {
public:
    static constexpr size_t kTextCapacity = 500;
    static constexpr uint32_t kFadedColor = 0x00FFFFFF;

    // The settings every fly-text shares.
    struct Shared {
        float speed = 1.0f;
        int32_t deflection = 0;
        KS_VECTOR2 endPosition;
        float textTime = 1.0f;
        KS_VECTOR2 endOffset;
    };
    [[nodiscard]] static Shared& Settings();

    GG_EFFECT_BONUS();
    // A full copy of a template: font, coin, trail, mode, text and text place.
    GG_EFFECT_BONUS(const GG_EFFECT_BONUS& other);
    GG_EFFECT_BONUS& operator=(const GG_EFFECT_BONUS&) = delete;

    void Load(const pugi::xml_node& element, const G_ANIMATION* coin, const KCFontManager* fonts,
              const KCStringTable* strings);
    // The template with the amount; a template that does not take one number shows as it is.
    void SetNumber(int32_t amount);
    void FollowParticles();
    void Draw();
    // Particles first, then the coin's animation.
    void Update();
    void BindTextures();
    void UnbindTextures();

    KS_FONT_REF font;
    G_ANIMATION coin;
    G_PARTICLES trail;
    bool textMode = false;
    std::wstring text;
    KS_TRANSFORM3 textTransform;

private:
    void MoveTrailTo(float x, float y);
};

} // namespace KAV
