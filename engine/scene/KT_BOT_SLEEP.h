#pragma once
// A delayed assignment: after the delay a stored copy of a value is assigned to the target,
// and the bot calls back. Windows use it on KS_TRANSFORM3_AUTO for their instant show and
// hide. There is no finish message.

#include <cstdint>
#include <memory>

#include "engine/platform/KCFrameTimer.h"
#include "engine/core/KS_CALLBACK.h"
#include "engine/scene/KC_BASE.h"

namespace KAV {

template <typename T>
class KT_BOT_SLEEP : public KC_BASE {
public:
    // The target is not owned and may be null (then only the callback runs).
    KT_BOT_SLEEP(T* target, float delay, const T& goal)
        : m_target(target), m_value(goal), m_remaining(delay)
    {
        name = "bot_sleep_template";
        sortKey = kBotSortKey;
        drawGroup = 0;
    }

    [[nodiscard]] static std::unique_ptr<KT_BOT_SLEEP> Create(T* target, float delay, const T& goal)
    {
        return std::make_unique<KT_BOT_SLEEP>(target, delay, goal);
    }

    // 1: remaining -= g_frameDelta; at 0 or less the assignment, the callback and -113.
    // 38: copies the KS_CALLBACK given as data.
    int32_t OnMessage(int32_t message, float, float, float, void* data) override
    {
        if (message == kMsgAttachCallback && data)
            m_callback = *static_cast<const KS_CALLBACK*>(data);
        if (message != kMsgUpdate)
            return kBotContinue;
        m_remaining -= g_frameDelta;
        if (m_remaining > 0.0f)
            return kBotContinue;
        if (m_target)
            *m_target = m_value;
        (void)KS_CALLBACK::Invoke(&m_callback);
        return kBotFinished;
    }

private:
    T* m_target;
    T m_value;
    float m_remaining;
    KS_CALLBACK m_callback;
};

} // namespace KAV
