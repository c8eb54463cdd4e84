#pragma once
// Moves a transform's x and y in a straight line from a begin point to an end point over a
// time, then calls back. The target is put on the begin point at construction.

#include <memory>

#include "engine/core/KCPropertyMap.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KCBot.h"

namespace KAV {

class KCBot_Move : public KCBot {
public:
    // A time of 0 or less lands on the end point at the first tick.
    KCBot_Move(KS_TRANSFORM3* target, const KS_VECTOR3& begin, const KS_VECTOR3& end, float time,
               float delay);

    // From the keys "delay", "time" (floats), "position_begin" and "position_end" ("x y z");
    // a missing key reads as 0.
    [[nodiscard]] static std::unique_ptr<KCBot_Move> Create(const KCPropertyMap& map,
                                                            KS_TRANSFORM3* target);

protected:
    int32_t OnTick(float frameDelta) override;
    void OnFinish() override;

private:
    KS_VECTOR3 m_begin;
    KS_VECTOR3 m_end;
    float m_time;
    float m_elapsed = 0.0f;
    KS_TRANSFORM3* m_target;
};

} // namespace KAV
