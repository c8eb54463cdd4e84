#pragma once
// The shared part of the ready-made behaviours: a name, the sort key that runs them first,
// draw group 0 (never drawn), a completion callback attached by message 38, and the finish
// message 45, which writes the end state and calls back once; the update after it ends the
// behaviour without calling back again.

#include <cstdint>

#include "engine/core/KS_CALLBACK.h"
#include "engine/scene/KC_BASE.h"

namespace KAV {

class KC_BOT_BASE : public KC_BASE {
public:
    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override;

    // Copies the record (an empty function means no call).
    void SetCallback(const KS_CALLBACK& callback) { m_callback = callback; }
    [[nodiscard]] bool IsDone() const { return m_done; }

protected:
    explicit KC_BOT_BASE(const char* botName);

    // One frame of g_frameDelta seconds: kBotContinue, or Finish() to end.
    virtual int32_t Step(float frameDelta) = 0;
    // Writes the final value into the target (nothing by default).
    virtual void WriteEnd() {}
    // Takes the start value from the target (nothing by default).
    virtual void TakeStart() {}

    // Counts the start delay down. The start value is taken when the delay runs out, or at the
    // first update without a delay. True while the behaviour still waits out its delay.
    bool WaitForStart(float& delay, bool started, float frameDelta);

    // The end state: WriteEnd, the callback, and -113.
    int32_t Finish();

private:
    KS_CALLBACK m_callback;
    bool m_done = false;
};

} // namespace KAV
