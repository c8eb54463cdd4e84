#pragma once
// Moves a transform back and forth between two points for ever: one leg per KCBot_Move child,
// each leg after the first waiting the delay step before it starts. The completion callback
// is called after every leg; only the finish message (or deletion) ends the loop, and the
// update after the finish ends it without calling back.

#include <memory>

#include "engine/core/KCPropertyMap.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KCBot.h"

namespace KAV {

class KCBot_MoveLoop : public KCBot {
public:
    KCBot_MoveLoop(KS_TRANSFORM3* target, const KS_VECTOR3& begin, const KS_VECTOR3& end,
                   float time, float delayStep, float delay);

    // The keys of KCBot_Move::Create and "delay_step".
    [[nodiscard]] static std::unique_ptr<KCBot_MoveLoop> Create(const KCPropertyMap& map,
                                                                KS_TRANSFORM3* target);

protected:
    void OnStart() override;
    int32_t OnTick(float frameDelta) override;
    void OnFinish() override;

private:
    static void NextLeg(intptr_t loop);
    void AddLeg(const KS_VECTOR3& from, const KS_VECTOR3& to, float delay);

    KS_VECTOR3 m_begin;
    KS_VECTOR3 m_end;
    float m_time;
    float m_delayStep;
    KS_TRANSFORM3* m_target;
    bool m_legToEnd = true; // the leg now running goes to the end point
    bool m_stopped = false;
};

} // namespace KAV
