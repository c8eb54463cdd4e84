#pragma once
// An emitter of point-sprite particles: born in an area, moved under a constant
// acceleration, faded from a start colour through an average colour to an end colour over
// their lifetime, and deleted when their life runs out. The owner updates and draws it every
// frame and may set the emitting flag, the emission time left, the area and the transform
// directly.

#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/KS_COLOR.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/render/KS_PARTICLE.h"

namespace KAV {

struct KS_TEXTURE;
struct KS_TRANSFORM3;

// Where particles are born: the rectangle (x0, y0)-(x1, y1) when x1 is not 0, otherwise the
// disk of the radius around (x0, y0).
struct KS_PARTICLE_AREA {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float radius = 0.0f;
};

class KC_PARTICLE_SYSTEM {
public:
    static constexpr int32_t kDefaultMaxCount = 8096;
    static constexpr uint32_t kDefaultStateWord = 0x3416;

    // The texture is not owned; the template's size is its pixel height.
    explicit KC_PARTICLE_SYSTEM(KS_TEXTURE* texture);
    // Every setting; the copy starts without particles.
    KC_PARTICLE_SYSTEM(const KC_PARTICLE_SYSTEM& other);
    KC_PARTICLE_SYSTEM& operator=(const KC_PARTICLE_SYSTEM&) = delete;
    virtual ~KC_PARTICLE_SYSTEM();

    // Reads the settings of a particle node; a node without the attribute "texture" changes
    // nothing (false). The texture becomes the renderer's default texture, to be bound later.
    bool Load(const pugi::xml_node& node);

    // One frame of g_frameDelta: moves and ages the particles, may emit one, frees the dead
    // and counts the emission time down.
    virtual void Update();
    void UpdateParticles();
    // Emits at most one particle, when emitting, below the maximum count and a spawn
    // interval has passed.
    void Emit();
    void KillParticle(KS_PARTICLE* particle);
    // Draws the live particles as point sprites through g_renderer.
    void Draw();

    // Sets the frequency and the spawn interval; a frequency of 0 or less never spawns.
    void SetFrequency(float particlesPerSecond);

    [[nodiscard]] int32_t LiveCount() const { return m_liveCount; }
    // Newest first, linked by `next`.
    [[nodiscard]] const KS_PARTICLE* LiveParticles() const { return m_live; }

    int32_t maxCount = kDefaultMaxCount;
    KS_VECTOR3 acceleration{0.0f, 140.0f, 0.0f}; // pixels per second squared, y down
    KS_VECTOR3 baseVelocity{0.0f, 150.0f, 0.0f}; // pixels per second
    float spreadAngle = 0.0f;                    // radians
    KS_COLORf startColor{1.0f, 1.0f, 1.0f, 1.0f};
    KS_COLORf averageColor{0.0f, 1.0f, 0.0f, 1.0f};
    KS_COLORf endColor{1.0f, 247.0f / 255.0f, 0.0f, 136.0f / 255.0f};
    uint32_t stateWord = kDefaultStateWord;
    KS_PARTICLE particleTemplate;       // copied into every new particle
    KS_TRANSFORM3* transform = nullptr; // places the whole system; not owned, may be null
    float emissionTimeLeft = 0.0f;      // seconds; 0 means no limit
    bool emitting = false;
    float frequency = 1.0f;        // particles per second
    float spawnInterval = 1.0f;    // seconds
    float timeSinceSpawn = 0.0f;   // seconds
    KS_TEXTURE* texture = nullptr; // not owned
    int32_t textureHeight = 0;
    KS_PARTICLE_AREA area;

protected:
    virtual void OnParticleSpawn(KS_PARTICLE& particle);
    virtual void OnParticleUpdate(KS_PARTICLE& particle);

private:
    void PlaceInArea(KS_PARTICLE& particle) const;
    void AimWithinSpread(KS_PARTICLE& particle) const;
    void FadeColour(KS_PARTICLE& particle) const;
    void FreeDeadParticles();
    static void FreeList(KS_PARTICLE* first);

    int32_t m_liveCount = 0;
    KS_PARTICLE* m_live = nullptr; // owned
    KS_PARTICLE* m_dead = nullptr; // owned, freed at the end of the update that killed them
};

} // namespace KAV
