#pragma once
// The second generation of behaviours: a start delay, a private list of inner behaviours
// (its children), and the steps start, tick and finish that each member fills.
//
// While the delay runs only the children run (a KCTimer among them counts the delay). In the
// update in which the delay ends OnStart runs; from the next update on every update runs the
// children and then OnTick, until OnTick answers -113 and the owning list deletes the bot,
// children included. Message 45 calls OnFinish, which jumps to the end state; a bot finished
// during its delay still waits for the delay.

#include <cstdint>

#include "engine/scene/KC_BASE.h"
#include "engine/scene/KC_BOT_LIST.h"

namespace KAV {

class KCBot : public KC_BASE {
public:
    // The completion callback: a function called with its user data.
    using Callback = void (*)(intptr_t userData);

    explicit KCBot(float delay);
    // Deletes the children.
    ~KCBot() override;

    // 1: one frame (see above), with the result of OnTick once started; 45: OnFinish.
    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override;

    void SetCallback(intptr_t userData, Callback function);
    [[nodiscard]] bool IsStarted() const { return m_started; }
    [[nodiscard]] KC_BOT_LIST& GetChildren() { return m_children; }
    [[nodiscard]] const KC_BOT_LIST& GetChildren() const { return m_children; }

protected:
    // Once, when the delay is over.
    virtual void OnStart() {}
    // Every update after the start, with g_frameDelta: kBotContinue, or kBotFinished.
    virtual int32_t OnTick(float frameDelta) = 0;
    // Jump to the end state.
    virtual void OnFinish() = 0;

    // The tick of members that end with their children: -113 once no child is left.
    [[nodiscard]] int32_t OnTickUntilChildrenDone() const;
    // Calls the completion callback when it has a function.
    void CallBack() const;
    // Deletes the inner behaviours of a started bot. Before the start the delay timer is
    // kept, so that the bot still starts (and then ends) rather than waiting for ever.
    void StopChildren();

private:
    static void OnDelayDone(intptr_t bot);

    intptr_t m_callbackData = 0;
    Callback m_callback = nullptr;
    KC_BOT_LIST m_children;
    bool m_started = false;
};

} // namespace KAV
