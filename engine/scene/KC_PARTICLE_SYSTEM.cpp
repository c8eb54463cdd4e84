#include "engine/scene/KC_PARTICLE_SYSTEM.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include "engine/core/EngineConstants.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/core/KS_MATRIX.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/StringUtils.h"
#include "engine/render/KCRenderer.h"
#include "engine/render/KS_TEXTURE.h"
#include "engine/scene/ParticleRandom.h"

namespace KAV {

namespace {

constexpr float kTwoPi = 6.2831855f;

KS_TEXTURE* Placeholder()
{
    return g_renderer ? g_renderer->DefaultTexture() : nullptr;
}

int32_t HeightOf(const KS_TEXTURE* texture)
{
    return texture ? texture->height : 0;
}

// Truncation towards zero that stays defined for any float (NaN gives 0).
int32_t Whole(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Up to `wanted` blank-separated numbers from the front of the text; how many were read.
int ReadNumbers(const std::string& text, float* out, int wanted)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    int count = 0;
    while (count < wanted && stream >> out[count])
        ++count;
    return count;
}

// "x y"; anything that does not hold two numbers gives 0, 0.
void ReadPair(const std::string& text, float& x, float& y)
{
    float values[2] = {0.0f, 0.0f};
    if (ReadNumbers(text, values, 2) < 2)
        values[0] = values[1] = 0.0f;
    x = values[0];
    y = values[1];
}

bool IsTrueText(const char* text)
{
    switch (text[0]) {
    case '1':
    case 'T':
    case 'Y':
    case 't':
    case 'y':
        return true;
    default:
        return false;
    }
}

KS_COLORf ColourFromHex(const std::string& text)
{
    KS_COLOR word;
    word.ParseHex(text);
    return KS_COLORf{word.Red() / 255.0f, word.Green() / 255.0f, word.Blue() / 255.0f,
                     word.Alpha() / 255.0f};
}

// One number: a disk of that radius around the screen centre; two: a rectangle of that size
// centred on it. No number leaves the area as it was.
void ReadArea(const std::string& text, KS_PARTICLE_AREA& area)
{
    float values[2] = {0.0f, 0.0f};
    const int count = ReadNumbers(text, values, 2);
    if (count == 0)
        return;
    const float cx = static_cast<float>(kBaseWidth / 2);
    const float cy = static_cast<float>(kBaseHeight / 2);
    if (count == 1) {
        area = KS_PARTICLE_AREA{cx, cy, 0.0f, 0.0f, values[0]};
        return;
    }
    const float halfW = values[0] / 2.0f, halfH = values[1] / 2.0f;
    area = KS_PARTICLE_AREA{cx - halfW, cy - halfH, cx + halfW, cy + halfH, 0.0f};
}

// A whole position between two edges: the lower edge plus a draw in the span between them.
float WholeBetween(float from, float to)
{
    const int32_t start = Whole(from);
    const int64_t span = static_cast<int64_t>(Whole(to)) - start;
    if (span == 0)
        return static_cast<float>(start);
    // An area given with its edges swapped still keeps its particles inside.
    const int32_t magnitude = static_cast<int32_t>(std::min<int64_t>(std::abs(span), INT32_MAX));
    const int32_t offset = ParticleRandomWhole(magnitude);
    return static_cast<float>(span > 0 ? static_cast<int64_t>(start) + offset
                                       : static_cast<int64_t>(start) - offset);
}

float Mix(float from, float to, float t)
{
    return from + (to - from) * t;
}

} // namespace

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(KS_TEXTURE* texture)
    : texture(texture), textureHeight(HeightOf(texture))
{
    particleTemplate.size = static_cast<float>(textureHeight);
    particleTemplate.color = startColor.ToARGB();
    particleTemplate.life = 1.0f;
    particleTemplate.lifetime = 2.0f;
    particleTemplate.vx = baseVelocity.x;
    particleTemplate.vy = baseVelocity.y;
    particleTemplate.vz = baseVelocity.z;
}

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(const KC_PARTICLE_SYSTEM& other)
    : maxCount(other.maxCount), acceleration(other.acceleration), baseVelocity(other.baseVelocity),
      spreadAngle(other.spreadAngle), startColor(other.startColor),
      averageColor(other.averageColor), endColor(other.endColor), stateWord(other.stateWord),
      particleTemplate(other.particleTemplate), transform(other.transform),
      emissionTimeLeft(other.emissionTimeLeft), emitting(other.emitting),
      frequency(other.frequency), spawnInterval(other.spawnInterval),
      timeSinceSpawn(other.timeSinceSpawn), texture(other.texture),
      textureHeight(other.textureHeight), area(other.area)
{
    particleTemplate.next = particleTemplate.previous = nullptr;
}

KC_PARTICLE_SYSTEM::~KC_PARTICLE_SYSTEM()
{
    FreeList(m_live);
    FreeList(m_dead);
}

// --- reading ----------------------------------------------------------------------------

bool KC_PARTICLE_SYSTEM::Load(const pugi::xml_node& node)
{
    if (!node.attribute("texture"))
        return false;
    texture = Placeholder();
    textureHeight = HeightOf(texture);

    if (const pugi::xml_attribute multiply = node.attribute("multiply")) {
        if (IsTrueText(multiply.value()))
            stateWord |= KCRenderer::kStateAdditive;
        else
            stateWord &= ~KCRenderer::kStateAdditive;
    }
    if (const pugi::xml_attribute count = node.attribute("maxCount"))
        maxCount = AsciiToInt(count.value());
    if (const pugi::xml_attribute spread = node.attribute("spreadAngle"))
        spreadAngle = AsciiToFloat(spread.value());
    if (const pugi::xml_attribute rate = node.attribute("frequency"))
        SetFrequency(AsciiToFloat(rate.value()));
    if (const pugi::xml_attribute gravity = node.attribute("gravity")) {
        ReadPair(gravity.value(), acceleration.x, acceleration.y);
        acceleration.z = 0.0f;
    }
    if (const pugi::xml_attribute where = node.attribute("area"))
        ReadArea(where.value(), area);

    if (const pugi::xml_node lifetime = node.child("lifetime"))
        particleTemplate.lifetime = AsciiToFloat(lifetime.text().get());
    if (const pugi::xml_node velocity = node.child("velocity")) {
        ReadPair(velocity.text().get(), baseVelocity.x, baseVelocity.y);
        baseVelocity.z = 0.0f;
    }
    if (const pugi::xml_node colour = node.child("startColor"))
        startColor = ColourFromHex(colour.text().get());
    if (const pugi::xml_node colour = node.child("averColor"))
        averageColor = ColourFromHex(colour.text().get());
    if (const pugi::xml_node colour = node.child("endColor"))
        endColor = ColourFromHex(colour.text().get());
    return true;
}

void KC_PARTICLE_SYSTEM::SetFrequency(float particlesPerSecond)
{
    frequency = particlesPerSecond;
    // No rate (or a negative one) means no particles, not a division by zero.
    spawnInterval = particlesPerSecond > 0.0f ? 1.0f / particlesPerSecond
                                              : std::numeric_limits<float>::infinity();
}

// --- the frame --------------------------------------------------------------------------

void KC_PARTICLE_SYSTEM::Update()
{
    UpdateParticles();
    FreeDeadParticles();
    if (emissionTimeLeft != 0.0f) {
        emissionTimeLeft -= g_frameDelta;
        if (emissionTimeLeft <= 0.0f) {
            emissionTimeLeft = 0.0f;
            emitting = false;
        }
    }
}

void KC_PARTICLE_SYSTEM::UpdateParticles()
{
    const float dt = g_frameDelta;
    KS_PARTICLE* next = nullptr;
    for (KS_PARTICLE* particle = m_live; particle; particle = next) {
        next = particle->next;
        // A lifetime of zero or less has no time to live through: such a particle dies at
        // its first update instead of living on with a life that never falls.
        if (particle->life < 0.0f || !(particle->lifetime > 0.0f)) {
            KillParticle(particle);
            continue;
        }
        particle->life -= dt / particle->lifetime;
        FadeColour(*particle);
        particle->vx += acceleration.x * dt;
        particle->vy += acceleration.y * dt;
        particle->vz += acceleration.z * dt;
        particle->x += particle->vx * dt;
        particle->y += particle->vy * dt;
        particle->z += particle->vz * dt;
        OnParticleUpdate(*particle);
    }
    timeSinceSpawn += dt;
    Emit();
}

void KC_PARTICLE_SYSTEM::FadeColour(KS_PARTICLE& particle) const
{
    const bool firstHalf = particle.life > 0.5f;
    const float t = firstHalf ? (1.0f - particle.life) * 2.0f : 1.0f - particle.life * 2.0f;
    const KS_COLORf& from = firstHalf ? startColor : averageColor;
    const KS_COLORf& to = firstHalf ? averageColor : endColor;
    const KS_COLORf mixed{Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t),
                          Mix(from.a, to.a, t)};
    particle.color = mixed.ToARGB();
}

void KC_PARTICLE_SYSTEM::Emit()
{
    // An infinite interval (no frequency) never spawns, even when a restart sets the time
    // since the last spawn to it.
    if (!emitting || m_liveCount >= maxCount || !std::isfinite(spawnInterval) ||
        spawnInterval > timeSinceSpawn)
        return;
    auto* particle = new KS_PARTICLE(particleTemplate);
    particle->next = particle->previous = nullptr;
    particle->color = startColor.ToARGB();
    PlaceInArea(*particle);
    AimWithinSpread(*particle);
    OnParticleSpawn(*particle);

    particle->next = m_live;
    if (m_live)
        m_live->previous = particle;
    m_live = particle;
    ++m_liveCount;
    // Time beyond the interval is dropped: one particle per call at most.
    timeSinceSpawn = 0.0f;
}

void KC_PARTICLE_SYSTEM::PlaceInArea(KS_PARTICLE& particle) const
{
    if (area.x1 != 0.0f) {
        particle.x = WholeBetween(area.x0, area.x1);
        particle.y = WholeBetween(area.y0, area.y1);
        return;
    }
    // Radius and angle drawn evenly: the points gather towards the centre.
    const float r = ParticleRandomFraction() * area.radius;
    const float angle = ParticleRandomFraction() * kTwoPi;
    particle.x = area.x0 + std::cos(angle) * r;
    particle.y = area.y0 + std::sin(angle) * r;
}

void KC_PARTICLE_SYSTEM::AimWithinSpread(KS_PARTICLE& particle) const
{
    // Turned by half the spread, then back by a random part of it: within half the spread
    // on either side of the base direction.
    const float angle = spreadAngle * 0.5f - ParticleRandomFraction() * spreadAngle;
    const float c = std::cos(angle), s = std::sin(angle);
    particle.vx = baseVelocity.x * c - baseVelocity.y * s;
    particle.vy = baseVelocity.x * s + baseVelocity.y * c;
}

void KC_PARTICLE_SYSTEM::KillParticle(KS_PARTICLE* particle)
{
    if (particle->previous)
        particle->previous->next = particle->next;
    else
        m_live = particle->next;
    if (particle->next)
        particle->next->previous = particle->previous;
    --m_liveCount;
    particle->previous = nullptr;
    particle->next = m_dead;
    m_dead = particle;
}

void KC_PARTICLE_SYSTEM::FreeDeadParticles()
{
    FreeList(m_dead);
    m_dead = nullptr;
}

void KC_PARTICLE_SYSTEM::FreeList(KS_PARTICLE* first)
{
    while (first) {
        KS_PARTICLE* next = first->next;
        delete first;
        first = next;
    }
}

void KC_PARTICLE_SYSTEM::OnParticleSpawn(KS_PARTICLE&)
{}

void KC_PARTICLE_SYSTEM::OnParticleUpdate(KS_PARTICLE&)
{}

// --- drawing ----------------------------------------------------------------------------

void KC_PARTICLE_SYSTEM::Draw()
{
    if (!g_renderer)
        return;
    g_renderer->currentMatrix =
        transform ? KS_MATRIX::Placement(transform->GetWorld()) : KS_MATRIX::Identity();
    g_renderer->Flush();
    g_renderer->DrawPointSprites(m_live, texture, stateWord);
}

} // namespace KAV
