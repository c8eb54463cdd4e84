#pragma once
// A particle system whose particles also change size over their lifetime and are pushed
// along their path (radial acceleration) and across it (tangential acceleration).

#include <pugixml.hpp>

#include "engine/scene/KC_PARTICLE_SYSTEM.h"

namespace KAV {

class KC_PARTICLE_SYSTEM_EX : public KC_PARTICLE_SYSTEM {
public:
    // Both sizes start at the template's size (the texture's height), so a description
    // without sizes draws its particles at the texture's size.
    explicit KC_PARTICLE_SYSTEM_EX(KS_TEXTURE* texture);
    KC_PARTICLE_SYSTEM_EX(const KC_PARTICLE_SYSTEM_EX& other) = default;
    KC_PARTICLE_SYSTEM_EX& operator=(const KC_PARTICLE_SYSTEM_EX&) = delete;

    // The base settings, then "tangent", "radial", "startSize" and "endSize" (child texts);
    // like the base, a node without "texture" changes nothing (false).
    bool Load(const pugi::xml_node& node);

    float startSize = 0.0f;              // pixels
    float endSize = 0.0f;                // pixels
    float tangentialAcceleration = 0.0f; // pixels per second squared
    float radialAcceleration = 0.0f;     // pixels per second squared

protected:
    void OnParticleSpawn(KS_PARTICLE& particle) override;
    void OnParticleUpdate(KS_PARTICLE& particle) override;
};

} // namespace KAV
