#pragma once
// The interpolation steps shared by the behaviours: a fraction of a duration, and values
// taken at such a fraction. A fraction of 0 or less gives the start exactly, 1 or more the end
// exactly, so a finished behaviour never lands a rounding error away from its goal.

#include <cstdint>

#include "engine/core/KS_COLOR.h"
#include "engine/core/KS_VECTOR.h"

namespace KAV {

// elapsed / duration; a duration of 0 or less counts as already over (1).
[[nodiscard]] inline float BotFraction(float elapsed, float duration)
{
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

[[nodiscard]] inline float LerpValue(float from, float to, float t)
{
    if (t <= 0.0f)
        return from;
    if (t >= 1.0f)
        return to;
    return from + (to - from) * t;
}

[[nodiscard]] inline KS_VECTOR2 LerpValue(const KS_VECTOR2& from, const KS_VECTOR2& to, float t)
{
    return {LerpValue(from.x, to.x, t), LerpValue(from.y, to.y, t)};
}

[[nodiscard]] inline KS_VECTOR3 LerpValue(const KS_VECTOR3& from, const KS_VECTOR3& to, float t)
{
    return {LerpValue(from.x, to.x, t), LerpValue(from.y, to.y, t), LerpValue(from.z, to.z, t)};
}

[[nodiscard]] inline KS_COLORf LerpValue(const KS_COLORf& from, const KS_COLORf& to, float t)
{
    return {LerpValue(from.r, to.r, t), LerpValue(from.g, to.g, t), LerpValue(from.b, to.b, t),
            LerpValue(from.a, to.a, t)};
}

// Each ARGB channel start + (end - start) x elapsed / duration, truncated; `elapsed` is at
// most `duration`, which is above 0.
[[nodiscard]] uint32_t LerpColorWord(uint32_t start, uint32_t end, float elapsed, float duration);

} // namespace KAV
