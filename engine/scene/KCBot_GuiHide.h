#pragma once
// Fades a GUI subtree out: at the start alpha 1 and a KCBot_LerpTick child fading it to 0
// over the time (with a time of 0 or less: alpha 0 and invisible at once); once the fade is
// done the subtree is made invisible and the bot ends.

#include <memory>

#include "engine/core/KCPropertyMap.h"
#include "engine/scene/KCBot.h"
#include "engine/scene/KIGuiNode.h"

namespace KAV {

class KCBot_GuiHide : public KCBot {
public:
    KCBot_GuiHide(float time, KIGuiNode* node, float delay);

    // From the keys "delay" and "time"; a missing key reads as 0.
    [[nodiscard]] static std::unique_ptr<KCBot_GuiHide> Create(const KCPropertyMap& map,
                                                               KIGuiNode* node);

protected:
    void OnStart() override;
    int32_t OnTick(float frameDelta) override;
    // Alpha 0 and invisible; the fade stops, and the next tick ends the bot.
    void OnFinish() override;

private:
    void HideNow();

    float m_time;
    KIGuiNode* m_node;
    bool m_finished = false;
};

} // namespace KAV
