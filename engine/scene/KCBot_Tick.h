#pragma once
// A plain timer: calls back when its time has passed after the start delay.

#include "engine/scene/KCBot.h"

namespace KAV {

class KCBot_Tick : public KCBot {
public:
    KCBot_Tick(float time, float delay) : KCBot(delay), m_time(time) {}

protected:
    int32_t OnTick(float frameDelta) override;
    void OnFinish() override { m_elapsed = m_time; }

private:
    float m_time;
    float m_elapsed = 0.0f;
};

} // namespace KAV
