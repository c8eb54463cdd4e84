/*
 * Adds up frame deltas until they reach the time, then calls back and ends.
 */
#include "engine/scene/KCBot_Tick.h"

namespace KAV {

int32_t KCBot_Tick::OnTick(float frameDelta)
{
    m_elapsed += frameDelta;
    if (m_time > m_elapsed)
        return kBotContinue;
    CallBack();
    return kBotFinished;
}

} // namespace KAV
