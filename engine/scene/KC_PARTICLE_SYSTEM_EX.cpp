#include "engine/scene/KC_PARTICLE_SYSTEM_EX.h"

#include <cmath>

#include "engine/platform/KCFrameTimer.h"
#include "engine/core/StringUtils.h"

namespace KAV {

namespace {

void ReadNumberChild(const pugi::xml_node& node, const char* name, float& value)
{
    if (const pugi::xml_node child = node.child(name))
        value = AsciiToFloat(child.text().get());
}

} // namespace

KC_PARTICLE_SYSTEM_EX::KC_PARTICLE_SYSTEM_EX(KS_TEXTURE* texture)
    : KC_PARTICLE_SYSTEM(texture), startSize(particleTemplate.size), endSize(particleTemplate.size)
{}

bool KC_PARTICLE_SYSTEM_EX::Load(const pugi::xml_node& node)
{
    if (!KC_PARTICLE_SYSTEM::Load(node))
        return false;
    ReadNumberChild(node, "tangent", tangentialAcceleration);
    ReadNumberChild(node, "radial", radialAcceleration);
    ReadNumberChild(node, "startSize", startSize);
    ReadNumberChild(node, "endSize", endSize);
    return true;
}

void KC_PARTICLE_SYSTEM_EX::OnParticleSpawn(KS_PARTICLE& particle)
{
    particle.size = startSize;
}

void KC_PARTICLE_SYSTEM_EX::OnParticleUpdate(KS_PARTICLE& particle)
{
    const float dt = g_frameDelta;
    // The base update never hands over a particle without a lifetime; the guard keeps the
    // size finite should that change.
    if (particle.lifetime > 0.0f)
        particle.size += (endSize - startSize) * dt / particle.lifetime;

    // The direction of motion; a particle at rest has none, and neither term moves it.
    float dx = particle.vx, dy = particle.vy, dz = particle.vz;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length != 0.0f) {
        dx /= length;
        dy /= length;
        dz /= length;
    }
    particle.vx += dx * radialAcceleration * dt;
    particle.vy += dy * radialAcceleration * dt;
    particle.vz += dz * radialAcceleration * dt;
    particle.vx -= dy * tangentialAcceleration * dt;
    particle.vy += dx * tangentialAcceleration * dt;
    particle.vz += dz * tangentialAcceleration * dt;
}

} // namespace KAV
