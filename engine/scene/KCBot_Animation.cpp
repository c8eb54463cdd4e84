/*
 * Plays an animation once the start delay is over, updates it on every tick and ends the bot in
 * the tick whose update leaves it no longer playing.
 */
#include "engine/scene/KCBot_Animation.h"

#include "engine/scene/BotProperties.h"

namespace KAV {

std::unique_ptr<KCBot_Animation> KCBot_Animation::Create(const KCPropertyMap& map,
                                                         G_ANIMATION* animation)
{
    return std::make_unique<KCBot_Animation>(animation, BotFloat(map, "delay"));
}

void KCBot_Animation::OnStart()
{
    if (m_animation)
        m_animation->Play();
}

int32_t KCBot_Animation::OnTick(float)
{
    // With no animation the bot still waits out its delay, then ends at its first tick.
    if (!m_animation)
        return kBotFinished;
    (void)m_animation->Update();
    return m_animation->playing ? kBotContinue : kBotFinished;
}

} // namespace KAV
