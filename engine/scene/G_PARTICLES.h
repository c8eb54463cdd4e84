#pragma once
// A named particle system as the game loads it: read from a particle node, its texture bound
// by resource name. While bound it holds one repository reference on the texture; unbound it
// draws with the renderer's default texture, which is never released.

#include <string>

#include <pugixml.hpp>

#include "engine/scene/KC_PARTICLE_SYSTEM_EX.h"

namespace KAV {

class G_PARTICLES {
public:
    G_PARTICLES();
    // Same name and settings, no particles; a bound texture gets a reference of its own.
    G_PARTICLES(const G_PARTICLES& other);
    G_PARTICLES& operator=(const G_PARTICLES&) = delete;
    virtual ~G_PARTICLES();

    // The system's settings, then the attribute "texture" as the texture name (empty when
    // absent). A node without "texture" changes nothing but clears the name (false).
    bool Load(const pugi::xml_node& node);
    // Binds the named texture when the default texture is in place; an unknown name keeps
    // the default texture.
    void BindTexture();
    // Gives a bound texture back and returns to the default texture.
    void UnbindTexture();

    [[nodiscard]] const std::string& TextureName() const { return m_textureName; }
    [[nodiscard]] KC_PARTICLE_SYSTEM_EX& System() { return m_system; }
    [[nodiscard]] const KC_PARTICLE_SYSTEM_EX& System() const { return m_system; }

private:
    std::string m_textureName;
    KC_PARTICLE_SYSTEM_EX m_system;
};

} // namespace KAV
