#pragma once
// Fades a GUI subtree in: invisible from construction (through the start delay), then at the
// start visible at alpha 0 and faded to alpha 1 over the time by a KCBot_LerpTick child.

#include <memory>

#include "engine/core/KCPropertyMap.h"
#include "engine/scene/KCBot.h"
#include "engine/scene/KIGuiNode.h"

namespace KAV {

class KCBot_GuiShow : public KCBot {
public:
    KCBot_GuiShow(KIGuiNode* node, float time, float delay);

    // From the keys "delay" and "time"; a missing key reads as 0.
    [[nodiscard]] static std::unique_ptr<KCBot_GuiShow> Create(const KCPropertyMap& map,
                                                               KIGuiNode* node);

protected:
    void OnStart() override;
    int32_t OnTick(float frameDelta) override;
    // Visible at alpha 1; the fade stops, and the next tick ends the bot.
    void OnFinish() override;

private:
    KIGuiNode* m_node;
    float m_time;
    bool m_finished = false;
};

} // namespace KAV
