/*
 * Tests whether a point lies in a circle or a rectangle that follows a transform. The two
 * factories only record the shape and the transform pointer; Contains reads the world transform
 * when it is called, so the area moves along without being updated. The transform is not copied
 * and must outlive the area.
 */
#include "engine/gui/KS_HIT_AREA.h"

#include <cmath>

namespace KAV {

KS_HIT_AREA KS_HIT_AREA::Circle(float radius, KS_TRANSFORM3* transform)
{
    KS_HIT_AREA area;
    area.kind = kCircle;
    area.size1 = radius;
    area.transform = transform;
    return area;
}

KS_HIT_AREA KS_HIT_AREA::Rectangle(float width, float height, KS_TRANSFORM3* transform)
{
    KS_HIT_AREA area;
    area.kind = kRectangle;
    area.size1 = width;
    area.size2 = height;
    area.transform = transform;
    return area;
}

bool KS_HIT_AREA::Contains(float x, float y) const
{
    if ((kind != kCircle && kind != kRectangle) || !transform)
        return false;
    const KS_TRANSFORM3 world = transform->GetWorld();
    const float px = world.position.x;
    const float py = world.position.y;

    if (kind == kCircle) {
        const float radius = size1;
        // Rules out points beyond the surrounding square before the distance is worked out. A
        // point exactly on the edge is outside.
        if (x >= px + radius || x <= px - radius || y >= py + radius || y <= py - radius)
            return false;
        return std::hypot(x - px, y - py) < radius;
    }

    // Undo the rotation about the world position, then the scale: what is left is the
    // point in the rectangle's own pixels, measured from its pivot.
    float dx = x - px;
    float dy = y - py;
    const float r = -world.rotation.z;
    if (r != 0.0f) {
        const float c = std::cos(r), s = std::sin(r);
        // With a world rotation of pi/2, an offset of (0, 30) becomes (30, 0). Both results need
        // the old dx and dy, hence the temporaries.
        const float rx = dx * c - dy * s;
        const float ry = dy * c + dx * s;
        dx = rx;
        dy = ry;
    }
    const float sx = world.scale.x;
    const float sy = world.scale.y;
    if (sx == 0.0f || sy == 0.0f)
        return false;
    // With scale 2 and pivot (50, 20), an offset of (60, 10) gives (80, 25), which is inside a 100
    // by 40 rectangle.
    const float u = world.pivot.x + dx / sx;
    const float v = world.pivot.y + dy / sy;
    return u > 0.0f && u < size1 && v > 0.0f && v < size2;
}

} // namespace KAV
