/*
 * Routes updates to the derived Step until the behaviour is done; Step or a finish message ends it
 * through Finish.
 */
#include "engine/scene/KC_BOT_BASE.h"

#include "engine/platform/KCFrameTimer.h"

namespace KAV {

KC_BOT_BASE::KC_BOT_BASE(const char* botName)
{
    name = botName;
    sortKey = kBotSortKey;
    drawGroup = 0;
}

int32_t KC_BOT_BASE::OnMessage(int32_t message, float, float, float, void* data)
{
    switch (message) {
    case kMsgUpdate:
        return m_done ? kBotFinished : Step(g_frameDelta);
    case kMsgAttachCallback:
        if (data)
            m_callback = *static_cast<const KS_CALLBACK*>(data);
        return kBotContinue;
    case kMsgFinish:
        if (!m_done)
            (void)Finish();
        return kBotContinue;
    default:
        return kBotContinue;
    }
}

int32_t KC_BOT_BASE::Finish()
{
    // Set before the callback runs, so a finish message sent from inside it cannot call back
    // twice.
    m_done = true;
    WriteEnd();
    (void)KS_CALLBACK::Invoke(&m_callback);
    return kBotFinished;
}

bool KC_BOT_BASE::WaitForStart(float& delay, bool started, float frameDelta)
{
    if (delay > 0.0f) {
        delay -= frameDelta;
        if (delay <= 0.0f)
            TakeStart();
        // The frame that uses up the delay still waits: 0.05 at 0.03 a frame takes two updates.
        return true;
    }
    if (!started)
        TakeStart();
    return false;
}

} // namespace KAV
