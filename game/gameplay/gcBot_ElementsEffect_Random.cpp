/*
 * Deals an effect out to cells in random order, taking one from the back of a shuffled list
 * whenever the interval has passed. An emptied list is either refilled for another pass or ends
 * the bot, which then stops the effects on all cells and calls back.
 */
#include "game/gameplay/gcBot_ElementsEffect_Random.h"

#include <algorithm>
#include <random>

#include "engine/scene/G_ANIMATION.h"
#include "game/gameplay/gcElement.h"

namespace KAV {

namespace {

// Shared by all these bots and default-seeded, so every program run draws the same sequence of
// numbers.
std::minstd_rand& ShuffleRandom()
{
    static std::minstd_rand random;
    return random;
}

} // namespace

gcBot_ElementsEffect_Random::gcBot_ElementsEffect_Random(const std::vector<gcElement*>& cells,
                                                         const G_ANIMATION* animation,
                                                         float totalTime, float delay,
                                                         float interval)
    : KCBot(delay), m_animation(animation), m_cells(cells), m_endless(totalTime <= 0.0f),
      m_totalTime(totalTime), m_interval(interval)
{
    Shuffle();
}

void gcBot_ElementsEffect_Random::Shuffle()
{
    m_pending = m_cells;
    std::shuffle(m_pending.begin(), m_pending.end(), ShuffleRandom());
}

int32_t gcBot_ElementsEffect_Random::OnTick(float frameDelta)
{
    m_sinceLast += frameDelta;
    if (m_sinceLast >= m_interval) {
        // Adds the time really waited, including what a long frame ran over the interval.
        m_elapsed += m_sinceLast;
        m_sinceLast = 0.0f;
        if (!m_pending.empty()) {
            if (m_animation)
                m_pending.back()->PlayEffect(*m_animation);
            m_pending.pop_back();
        }
    }
    if (!m_pending.empty())
        return kBotContinue;
    // The total is checked only between passes: 4 cells at 0.5 seconds with a total of 3 begin a
    // second pass at 2 and finish at 4.
    if (m_endless || m_totalTime >= m_elapsed) {
        Shuffle();
        return kBotContinue;
    }
    OnFinish();
    return kBotFinished;
}

void gcBot_ElementsEffect_Random::OnFinish()
{
    for (gcElement* cell : m_cells)
        cell->StopEffect();
    CallBack();
}

} // namespace KAV
