/*
 * Starts one animation on a group of cells together and times it with its own clock, from a
 * private copy of the animation. A single play stops the effects and calls back when its duration
 * is over, while a repeating one restarts from OnTick and never finishes by itself. The cells are
 * not owned and must outlive the bot.
 */
#include "game/gameplay/gcBot_ElementsEffect_Cell.h"

#include "game/gameplay/gcElement.h"

namespace KAV {

gcBot_ElementsEffect_Cell::gcBot_ElementsEffect_Cell(const std::vector<gcElement*>& cells,
                                                     const G_ANIMATION& animation, float mode,
                                                     float delay, float pause)
    : KCBot(delay), m_animation(animation), m_cells(cells)
{
    // An animation that does not step has no length: a play ends at once rather than never.
    const float fps = m_animation.Fps();
    m_duration = fps > 0.0f ? static_cast<float>(m_animation.FrameCount()) / fps : 0.0f;
    if (mode <= 0.0f) {
        m_repeating = true;
        // Measured from the start of a play: 10 frames at 20 per second with a pause of 2 restart
        // after 2.5 seconds.
        m_restartTime = m_duration + pause;
    }
}

void gcBot_ElementsEffect_Cell::OnStart()
{
    for (gcElement* cell : m_cells)
        cell->PlayEffect(m_animation);
    m_elapsed = 0.0f;
}

int32_t gcBot_ElementsEffect_Cell::OnTick(float frameDelta)
{
    m_elapsed += frameDelta;
    if (m_repeating) {
        // OnStart also sets the clock back to 0, so the next play is timed from this tick.
        if (m_elapsed >= m_restartTime)
            OnStart();
        return kBotContinue;
    }
    if (m_elapsed < m_duration)
        return kBotContinue;
    OnFinish();
    return kBotFinished;
}

void gcBot_ElementsEffect_Cell::OnFinish()
{
    for (gcElement* cell : m_cells)
        cell->StopEffect();
    CallBack();
}

} // namespace KAV
