#pragma once
// Waits a number of seconds, then calls back.

#include "engine/core/KS_CALLBACK.h"
#include "engine/scene/KC_BOT_BASE.h"

namespace KAV {

class KC_BOT_SLEEP : public KC_BOT_BASE {
public:
    // The callback record, when given, is copied.
    explicit KC_BOT_SLEEP(float delay, const KS_CALLBACK* callback = nullptr);

protected:
    int32_t Step(float frameDelta) override;

private:
    float m_delay;
};

} // namespace KAV
