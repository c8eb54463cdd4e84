#pragma once
// Plain float vectors of the 2D scene math.

#include <string>

namespace KAV {

struct KS_VECTOR2 {
    float x = 0.0f;
    float y = 0.0f;

    // "x y": reads x and y with atof from the first two blank-separated parts;
    // with fewer than two parts the vector is left unchanged.
    void Parse(const std::string& text);
};

struct KS_VECTOR3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // "x y z": reads x, y and z with atof from the first three blank-separated
    // parts. Coordinates whose part is missing are left unchanged.
    void Parse(const std::string& text);
};

} // namespace KAV
