#pragma once
// A one-shot timer inside a bot list: after its delay it calls its function once and reports
// itself finished. KCBot counts its start delay with one.

#include <cstdint>

#include "engine/scene/KC_BASE.h"

namespace KAV {

class KCTimer : public KC_BASE {
public:
    using Function = void (*)(intptr_t userData);

    KCTimer(float delay, intptr_t userData, Function function);

    // Update: elapsed += g_frameDelta; once the delay is reached the function is called,
    // the timer disarms and answers -113. Finish: it fires at the next update.
    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override;

private:
    intptr_t m_userData;
    Function m_function;
    float m_delay;
    float m_elapsed = 0.0f;
    bool m_armed = true;
};

} // namespace KAV
