/*
 * Tests the particle systems on a null engine, from spawning and ageing through XML loading and
 * texture sharing to the draw call the device records. A fixture starts the engine, mounts the
 * test data, then resets the random generator and the global frame delta, so expected values can
 * be exact. Tests set fields on a system directly or through Load, force births with
 * StartEmitting, advance time with Update and read results from the live list. Order matters: the
 * engine must be running before a system is built, and the frame delta must be set before Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/KCFrameTimer.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResource.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/G_PARTICLES.h"
#include "engine/scene/KC_PARTICLE_SYSTEM.h"
#include "engine/scene/KC_PARTICLE_SYSTEM_EX.h"
#include "engine/scene/ParticleRandom.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

constexpr const char* kDotTexture = "particles dot.png"; // 3 by 2 pixels

// The engine on the null platform, with a repository over the test data folder.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends the set-up, and gtest then skips the test body, so no test
        // runs against an engine that did not start.
        ASSERT_EQ(engine.Start(), -108);
        engine.UseRepositoryAt(KAV_TEST_DATA_DIR "/");
        ASSERT_EQ(g_resources->LoadGroup("particles"), kGroupMounted);
        // The generator state and the frame delta are globals that tests change. Resetting them
        // here keeps tests independent of the order they run in.
        SeedParticleRandom(0);
        g_frameDelta = 0.5f;
    }

    // The way the game starts an effect: the first particle is born at once.
    static void StartEmitting(KC_PARTICLE_SYSTEM& system)
    {
        system.emitting = true;
        // Filling the timer up to the interval makes a birth due on this very Emit, without
        // waiting for Update. Each call on a system with a finite interval therefore adds one
        // particle.
        system.timeSinceSpawn = system.spawnInterval;
        system.Emit();
    }

    // Follows the next links from the head, which is the newest particle, so births come out in
    // reverse order. The pointers are borrowed from the system and must not be used once it drops
    // a particle or is destroyed.
    static std::vector<const KS_PARTICLE*> Live(const KC_PARTICLE_SYSTEM& system)
    {
        std::vector<const KS_PARTICLE*> particles;
        for (const KS_PARTICLE* p = system.LiveParticles(); p; p = p->next)
            particles.push_back(p);
        return particles;
    }

    // The returned node belongs to the document, so the document must outlive it, and parsing into
    // the same document again invalidates earlier nodes. EXPECT is used because gtest's ASSERT
    // macros need a function that returns void.
    static pugi::xml_node Parse(pugi::xml_document& document, const char* text)
    {
        EXPECT_TRUE(document.load_string(text));
        return document.first_child();
    }

    testing::NullEngine engine;
};

// --- emission ---------------------------------------------------------------------------

TEST_F(ParticleTest, GeneratorStepsAsALinearCongruenceFromZero)
{
    EXPECT_EQ(ParticleRandomWhole(100), 23); // 1013904223 % 100
    EXPECT_EQ(ParticleRandomState(), 1013904223u);
    // The fraction comes from the upper 16 bits of the new state, divided by 65535, so both 0 and
    // 1 can be reached.
    EXPECT_FLOAT_EQ(ParticleRandomFraction(), 18256.0f / 65535.0f); // 1196435762 >> 16
    EXPECT_EQ(ParticleRandomState(), 1196435762u);
}

TEST_F(ParticleTest, SeededEmissionRepeatsAndStaysInsideTheArea)
{
    KC_PARTICLE_SYSTEM box(g_renderer->DefaultTexture());
    box.area = KS_PARTICLE_AREA{462.0f, 359.0f, 562.0f, 409.0f, 0.0f};
    SeedParticleRandom(7);
    for (int i = 0; i < 20; ++i)
        StartEmitting(box);

    // The same draws by hand: x, y, then the velocity's turn.
    uint32_t state = 7;
    // Unsigned arithmetic wraps at 32 bits just as the generator does. From seed 7 the first state
    // is 7 * 1664525 + 1013904223 = 1025555898; modulo the width of 100 that leaves 98, so the
    // first particle is born at x = 560.
    auto next = [&state] { return (state = state * 1664525u + 1013904223u); };
    std::vector<const KS_PARTICLE*> born = Live(box);
    ASSERT_EQ(born.size(), 20u);
    // Walks backwards because the list starts with the newest particle, while the draws were made
    // oldest first.
    for (auto p = born.rbegin(); p != born.rend(); ++p) {
        EXPECT_EQ((*p)->x, 462.0f + static_cast<float>((next() & 0x7FFFFFFFu) % 100));
        EXPECT_EQ((*p)->y, 359.0f + static_cast<float>((next() & 0x7FFFFFFFu) % 50));
        // This draw must be consumed although nothing checks it; without it the expected positions
        // of all later particles would shift by one draw.
        next();
    }

    KC_PARTICLE_SYSTEM disk(g_renderer->DefaultTexture());
    // With a radius set, x0 and y0 are the centre of a disk. The check below allows a small margin
    // for float rounding.
    disk.area = KS_PARTICLE_AREA{50.0f, 60.0f, 0.0f, 0.0f, 10.0f};
    for (int i = 0; i < 50; ++i)
        StartEmitting(disk);
    for (const KS_PARTICLE* p : Live(disk))
        EXPECT_LE(std::hypot(p->x - 50.0f, p->y - 60.0f), 10.0f + 1e-4f);
}

TEST_F(ParticleTest, FrequencyAndEmissionTimeGovernSpawning)
{
    // At 100 particles a second the interval is 0.01 s, shorter than the 1/60 s frame. Ten frames
    // last about 0.167 s, enough for 16 births at the full rate, but the count stays at one per
    // update.
    g_frameDelta = 1.0f / 60.0f;
    KC_PARTICLE_SYSTEM fast(g_renderer->DefaultTexture());
    fast.SetFrequency(100.0f);
    fast.emitting = true;
    for (int i = 0; i < 10; ++i)
        fast.Update();
    EXPECT_EQ(fast.LiveCount(), 10); // one per update, never two

    KC_PARTICLE_SYSTEM none(g_renderer->DefaultTexture());
    none.SetFrequency(0.0f);
    // The timer is already filled to the interval here, so this shows that a frequency of zero
    // blocks even a birth that would otherwise be due.
    StartEmitting(none);
    for (int i = 0; i < 10; ++i)
        none.Update();
    EXPECT_EQ(none.LiveCount(), 0);

    // 0.25 and 0.5 are exact in binary, so two updates bring the remaining time to exactly 0 and
    // the equality check below is sound.
    g_frameDelta = 0.25f;
    KC_PARTICLE_SYSTEM timed(g_renderer->DefaultTexture());
    timed.emitting = true;
    timed.emissionTimeLeft = 0.5f;
    timed.Update();
    EXPECT_TRUE(timed.emitting);
    timed.Update();
    EXPECT_FALSE(timed.emitting);
    EXPECT_EQ(timed.emissionTimeLeft, 0.0f);
}

// --- life -------------------------------------------------------------------------------

TEST_F(ParticleTest, ParticleMovesAndFadesThroughItsColoursOverItsLife)
{
    KC_PARTICLE_SYSTEM system(g_renderer->DefaultTexture());
    system.area = KS_PARTICLE_AREA{100.0f, 200.0f, 0.0f, 0.0f, 0.0f};
    StartEmitting(system);
    // Stops further births, so the updates below act on this one particle and the live count shows
    // only its fate.
    system.emitting = false;
    ASSERT_EQ(system.LiveCount(), 1);
    const KS_PARTICLE& p = *system.LiveParticles();
    EXPECT_EQ(p.color, 0xFFFFFFFFu); // the start colour
    EXPECT_EQ(p.size, 16.0f);        // the default texture's height

    struct Step {
        float life, vy, y;
        uint32_t color;
    };
    // Life runs from 1 to 0 and loses delta / lifetime = 0.5 / 2 = 0.25 per update. Velocity
    // changes before position: vy goes from 150 to 220, then y = 200 + 220 * 0.5 = 310. Colour
    // channels round to nearest: alpha halfway between 0xFF and 0x88 is 195.5, stored as 0xC4.
    const Step steps[] = {
        {0.75f, 220.0f, 310.0f, 0xFF80FF80u}, // halfway from start to average
        {0.5f, 290.0f, 455.0f, 0xFF00FF00u},  // exactly the average colour
        {0.25f, 360.0f, 635.0f, 0xC480FB00u}, // halfway from average to end
        {0.0f, 430.0f, 850.0f, 0x88FFF700u},  // the end colour
    };
    for (const Step& step : steps) {
        system.Update();
        SCOPED_TRACE(step.life);
        EXPECT_EQ(p.life, step.life);
        EXPECT_EQ(p.vy, step.vy);
        EXPECT_EQ(p.y, step.y);
        EXPECT_EQ(p.x, 100.0f);
        EXPECT_EQ(p.color, step.color);
    }
    system.Update(); // life below 0: still drawn this frame
    EXPECT_EQ(system.LiveCount(), 1);
    // The reference p must not be read after this update, since the particle has left the live
    // list.
    system.Update();
    EXPECT_EQ(system.LiveCount(), 0);
}

TEST_F(ParticleTest, LifetimeOfZeroOrLessDiesAtOnce)
{
    struct Case {
        float lifetime, delta;
    };
    // These are the awkward inputs for delta / lifetime: 0 / 0 is not a number, 1/60 over 0 is
    // infinite, and a negative lifetime would make life grow. One update must remove the particle
    // in all three, without the extra frame an ordinary particle gets.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.0f, 1.0f / 60.0f}, Case{-1.0f, 1.0f / 60.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.lifetime << " " << c.delta);
        g_frameDelta = c.delta;
        KC_PARTICLE_SYSTEM system(g_renderer->DefaultTexture());
        system.particleTemplate.lifetime = c.lifetime;
        StartEmitting(system);
        system.emitting = false;
        ASSERT_EQ(system.LiveCount(), 1);
        system.Update();
        EXPECT_EQ(system.LiveCount(), 0);
    }
}

TEST_F(ParticleTest, ExtendedSystemGrowsAndPushesAlongAndAcrossTheMotion)
{
    KC_PARTICLE_SYSTEM_EX system(g_renderer->DefaultTexture());
    // Gravity is cleared so that the velocity changes below come from the radial and tangential
    // pushes alone.
    system.acceleration = KS_VECTOR3{};
    system.startSize = 8.0f;
    system.endSize = 2.0f;
    system.radialAcceleration = 10.0f;
    system.tangentialAcceleration = 4.0f;
    StartEmitting(system);
    system.emitting = false;
    const KS_PARTICLE& p = *system.LiveParticles();
    EXPECT_EQ(p.size, 8.0f);

    system.Update(); // lifetime 2, dt 0.5, moving straight down at 150
    // A quarter of the life has passed: 8 + (2 - 8) * 0.25 = 6.5. The pushes scale with the frame
    // delta, giving 150 + 10 * 0.5 = 155 along the motion and 4 * 0.5 = 2 towards negative x.
    EXPECT_EQ(p.size, 6.5f);
    EXPECT_EQ(p.vy, 155.0f); // the radial push along the motion
    EXPECT_EQ(p.vx, -2.0f);  // the tangential push across it
}

// --- reading ----------------------------------------------------------------------------

TEST_F(ParticleTest, ReadsADescriptionFile)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(KAV_TEST_DATA_DIR "/particles/spark.xml"));
    G_PARTICLES particles;
    EXPECT_TRUE(particles.Load(document.child("particles")));
    const KC_PARTICLE_SYSTEM_EX& s = particles.System();

    EXPECT_EQ(particles.TextureName(), kDotTexture);
    // Load only records the texture name; the system keeps the default texture until BindTexture
    // is called.
    EXPECT_EQ(s.texture, g_renderer->DefaultTexture());
    EXPECT_EQ(s.stateWord, 0x3412u); // "multiply" false clears the additive bit
    EXPECT_EQ(s.maxCount, 50);
    EXPECT_FLOAT_EQ(s.spreadAngle, 0.5f);
    // The interval is the reciprocal of the frequency, in seconds.
    EXPECT_FLOAT_EQ(s.spawnInterval, 0.01f);
    EXPECT_EQ(s.acceleration.y, -20.0f);
    // 100 by 50 around the centre of 1024 by 768.
    EXPECT_EQ(s.area.x0, 462.0f);
    EXPECT_EQ(s.area.y0, 359.0f);
    EXPECT_EQ(s.area.x1, 562.0f);
    EXPECT_EQ(s.area.y1, 409.0f);
    EXPECT_EQ(s.particleTemplate.lifetime, 1.5f);
    EXPECT_EQ(s.baseVelocity.x, 10.0f);
    EXPECT_EQ(s.baseVelocity.y, -40.0f);
    EXPECT_EQ(s.tangentialAcceleration, 3.0f);
    EXPECT_EQ(s.radialAcceleration, -2.0f);
    EXPECT_EQ(s.startSize, 8.0f);
    EXPECT_EQ(s.endSize, 2.0f);
    EXPECT_EQ(s.startColor.ToARGB(), 0xFFFF8000u);
    EXPECT_EQ(s.averageColor.ToARGB(), 0x80FFFF00u);
    EXPECT_EQ(s.endColor.ToARGB(), 0x00FF0000u);
}

TEST_F(ParticleTest, MissingAttributesKeepDefaultsAndMalformedValuesReadAsZero)
{
    pugi::xml_document document;
    KC_PARTICLE_SYSTEM_EX system(g_renderer->DefaultTexture());
    // This element has no texture attribute, so Load fails before applying anything, and the valid
    // maxCount, frequency and lifetime beside it are ignored too.
    EXPECT_FALSE(
        system.Load(Parse(document, "<p maxCount='3' frequency='9'><lifetime>7</lifetime></p>")));
    EXPECT_EQ(system.maxCount, KC_PARTICLE_SYSTEM::kDefaultMaxCount);
    EXPECT_EQ(system.frequency, 1.0f);
    EXPECT_EQ(system.particleTemplate.lifetime, 2.0f);

    // Distinct values, so that an area overwritten by the malformed attribute below would show.
    system.area = KS_PARTICLE_AREA{1.0f, 2.0f, 3.0f, 4.0f, 0.0f};
    EXPECT_TRUE(system.Load(
        Parse(document,
              "<p texture='' maxCount='many' frequency='often' gravity='5' area='wide'>"
              "<velocity>1 b</velocity><startColor>nothex</startColor><radial>x</radial></p>")));
    EXPECT_EQ(system.maxCount, 0);
    // The unreadable frequency becomes 0, whose reciprocal is infinite.
    EXPECT_TRUE(std::isinf(system.spawnInterval));
    EXPECT_EQ(system.acceleration.x, 0.0f);
    EXPECT_EQ(system.acceleration.y, 0.0f);
    // One bad component zeroes the whole pair: "1 b" does not keep its readable 1. A lone number,
    // as in the gravity attribute, is treated the same way.
    EXPECT_EQ(system.baseVelocity.x, 0.0f);
    EXPECT_EQ(system.baseVelocity.y, 0.0f);
    EXPECT_EQ(system.area.x1, 3.0f); // an area with no number is left alone
    EXPECT_EQ(system.startColor.ToARGB(), 0u);
    EXPECT_EQ(system.radialAcceleration, 0.0f);
    EXPECT_EQ(system.averageColor.ToARGB(), 0xFF00FF00u); // absent: kept
    EXPECT_EQ(system.stateWord, KC_PARTICLE_SYSTEM::kDefaultStateWord);

    // A single number means a disk of that radius around the screen centre, 1024 / 2 by 768 / 2.
    // The old corner x1 = 3 is cleared, so no box is left over from the earlier area.
    EXPECT_TRUE(system.Load(Parse(document, "<p texture='t' area='30'/>")));
    EXPECT_EQ(system.area.x0, 512.0f);
    EXPECT_EQ(system.area.y0, 384.0f);
    EXPECT_EQ(system.area.x1, 0.0f);
    EXPECT_EQ(system.area.radius, 30.0f);
}

// --- textures and copies ----------------------------------------------------------------

TEST_F(ParticleTest, CopyHoldsItsOwnTextureReferenceAndNoParticles)
{
    pugi::xml_document document;
    G_PARTICLES original;
    ASSERT_TRUE(original.Load(Parse(document, "<p texture='particles dot.png' maxCount='5'/>")));
    // Binding looks the name up in the repository and takes one reference on the entry; the
    // texture height then follows the image, here 2 pixels.
    original.BindTexture();
    KCResource* entry = g_resources->Find(kDotTexture);
    ASSERT_NE(entry, nullptr);
    KS_TEXTURE* dot = original.System().texture;
    ASSERT_NE(dot, g_renderer->DefaultTexture());
    EXPECT_EQ(original.System().textureHeight, 2);
    EXPECT_EQ(entry->referenceCount, 1);
    // Gives the original a live particle, so the empty list in the copy proves that particles are
    // not copied while settings and the emitting flag are.
    StartEmitting(original.System());

    {
        // The inner scope makes the copy's destructor run before the count is checked again, which
        // shows that it releases its own reference and not the original's.
        G_PARTICLES copy(original);
        EXPECT_EQ(entry->referenceCount, 2);
        EXPECT_EQ(copy.System().texture, dot);
        EXPECT_EQ(copy.System().LiveCount(), 0);
        EXPECT_EQ(copy.System().LiveParticles(), nullptr);
        EXPECT_EQ(copy.System().maxCount, 5);
        EXPECT_TRUE(copy.System().emitting);
    }
    EXPECT_EQ(entry->referenceCount, 1);
    // The original still holds a reference, so the purge must leave the entry loaded with the same
    // texture object.
    g_resources->PurgeUnused();
    EXPECT_TRUE(entry->loaded);
    EXPECT_EQ(entry->GetTexture(), dot);

    original.UnbindTexture();
    EXPECT_EQ(entry->referenceCount, 0);
    EXPECT_EQ(original.System().texture, g_renderer->DefaultTexture());

    G_PARTICLES unknown;
    ASSERT_TRUE(unknown.Load(Parse(document, "<p texture='particles none.png'/>")));
    // Binding a name the repository does not have leaves the default texture in place, so the
    // system still has something to draw with.
    unknown.BindTexture();
    EXPECT_EQ(unknown.System().texture, g_renderer->DefaultTexture());
}

// --- drawing ----------------------------------------------------------------------------

TEST_F(ParticleTest, LiveParticlesAreOnePointSpriteDrawPlacedByTheTransform)
{
    KS_TEXTURE* texture = g_renderer->CreateTexture(4, 4);
    KC_PARTICLE_SYSTEM system(texture);
    KS_TRANSFORM3 place;
    place.position = KS_VECTOR3{10.0f, 20.0f, 0.0f};
    // The system holds only a pointer to the transform, so it must still exist when Draw is
    // called.
    system.transform = &place;
    system.area = KS_PARTICLE_AREA{5.0f, 5.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i)
        StartEmitting(system);
    // Clears the draws recorded so far, so that index 0 below is this system's draw.
    engine.Device().ForgetDraws();

    system.Draw();
    const auto& draws = engine.Device().Recorded().draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].fromPointRing);
    EXPECT_EQ(draws[0].vertexCount, 3);
    EXPECT_EQ(draws[0].texture, texture->texture);
    EXPECT_TRUE(draws[0].state.pointSprites);
    ASSERT_EQ(draws[0].points.size(), 3u);
    // The transform is applied at draw time: born at 5, 5 and moved by 10, 20, the point lands at
    // 15, 25. Without an Update the particles are still at their birth position and size, the
    // texture height of 4.
    EXPECT_FLOAT_EQ(draws[0].points[0].x, 15.0f);
    EXPECT_FLOAT_EQ(draws[0].points[0].y, 25.0f);
    EXPECT_EQ(draws[0].points[0].size, 4.0f);
}

} // namespace
} // namespace KAV
