/*
 * Combines nested 2D transforms, reads them from text and maps points back into them. GetWorld
 * copies a transform and composes the copy with its parent's world transform, recursing up to the
 * root; ToLocal takes that result and runs its translation and rotation backwards. Angles add up
 * along the chain, but only the z angle moves positions.
 */
#include "engine/core/KS_TRANSFORM3.h"

#include <cmath>
#include <deque>

#include "engine/core/StringUtils.h"

namespace KAV {

void KS_TRANSFORM3::CopyFrom(const KS_TRANSFORM3& other)
{
    pivot = other.pivot;
    rotation = other.rotation;
    scale = other.scale;
    position = other.position;
    parent = other.parent;
}

KS_TRANSFORM3 KS_TRANSFORM3::GetWorld() const
{
    KS_TRANSFORM3 world;
    world.CopyFrom(*this);
    // The recursion ends at a null parent, so a chain must not loop back on itself.
    if (parent != nullptr)
        world.Compose(parent->GetWorld(), false, false, false);
    return world;
}

void KS_TRANSFORM3::Compose(const KS_TRANSFORM3& parentTransform, bool noTranslation,
                            bool noRotation, bool noScale)
{
    const KS_TRANSFORM3& p = parentTransform;
    if (!noScale) {
        scale.x *= p.scale.x;
        scale.y *= p.scale.y;
        scale.z *= p.scale.z;
        position.x *= p.scale.x;
        position.y *= p.scale.y;
    }
    if (!noTranslation) {
        position.x += p.position.x;
        position.y += p.position.y;
    }
    if (noRotation)
        return;
    // Turns the position about the parent's position. A child at (10, 0) under a parent at (100,
    // 50) with scale 2 and a quarter turn is scaled to (20, 0), moved to (120, 50) and turned to
    // (100, 70).
    if (p.rotation.z != 0.0f) {
        const float c = std::cos(p.rotation.z), s = std::sin(p.rotation.z);
        const float dx = position.x - p.position.x;
        const float dy = position.y - p.position.y;
        position.x = p.position.x + dx * c - dy * s;
        position.y = p.position.y + dy * c + dx * s;
    }
    rotation.x += p.rotation.x;
    rotation.y += p.rotation.y;
    rotation.z += p.rotation.z;
}

void KS_TRANSFORM3::ParseString(const std::string& text)
{
    const std::deque<std::string> parts = SplitString(true, text, ' ');
    if (parts.size() < 12)
        return;
    KS_VECTOR3* const targets[] = {&position, &pivot, &rotation, &scale};
    for (int i = 0; i < 4; ++i) {
        targets[i]->x = AsciiToFloat(parts[i * 3]);
        targets[i]->y = AsciiToFloat(parts[i * 3 + 1]);
        targets[i]->z = AsciiToFloat(parts[i * 3 + 2]);
    }
}

void KS_TRANSFORM3::Parse(const char* text)
{
    if (text != nullptr)
        ParseString(text);
}

void KS_TRANSFORM3::ToLocal(float& x, float& y, const KS_TRANSFORM3& transform)
{
    const KS_TRANSFORM3 world = transform.GetWorld();
    const float dx = x - world.position.x;
    const float dy = y - world.position.y;
    if (world.rotation.z != 0.0f) {
        const float c = std::cos(-world.rotation.z), s = std::sin(-world.rotation.z);
        x = dx * c - dy * s + world.pivot.x;
        y = dy * c + dx * s + world.pivot.y;
    } else {
        // The position is where the pivot sits, so the pivot is added back: with position x 100
        // and pivot x 10, screen x 105 gives 15.
        x = dx + world.pivot.x;
        y = dy + world.pivot.y;
    }
}

} // namespace KAV
