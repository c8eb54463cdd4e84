#pragma once
// The camera that makes a 45-degree perspective draw 1:1 in pixels: the eye
// looks along +z at the screen centre from the distance where the vertical
// field of view spans exactly the screen height.

#include "engine/core/KS_MATRIX.h"
#include "engine/core/KS_VECTOR.h"

namespace KAV {

struct KS_CAMERA {
    KS_MATRIX view; // first field: the renderer reads it as the view matrix
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float eyeDistance = 0.0f;
    KS_VECTOR3 look;
    KS_VECTOR3 up;
    KS_VECTOR3 right;

    KS_CAMERA(float width, float height);
    // Rebuilds every field for a screen of width x height pixels.
    void Setup(float width, float height);
};

} // namespace KAV
