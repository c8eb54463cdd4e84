/*
 * Keeps the node invisible until OnStart, which shows it and leaves the alpha to a child tween;
 * OnTick only waits for that child. A time of 0 needs no case of its own, as the tween sets alpha
 * 1 at its first tick.
 */
#include "engine/scene/KCBot_GuiShow.h"

#include "engine/scene/BotProperties.h"
#include "engine/scene/KCBot_LerpTick.h"

namespace KAV {

KCBot_GuiShow::KCBot_GuiShow(KIGuiNode* node, float time, float delay)
    : KCBot(delay), m_node(node), m_time(time)
{
    if (m_node)
        m_node->SetVisible(false);
}

std::unique_ptr<KCBot_GuiShow> KCBot_GuiShow::Create(const KCPropertyMap& map, KIGuiNode* node)
{
    return std::make_unique<KCBot_GuiShow>(node, BotFloat(map, "time"), BotFloat(map, "delay"));
}

void KCBot_GuiShow::OnStart()
{
    if (!m_node || m_finished)
        return;
    m_node->SetVisible(true);
    m_node->SetAlphaTree(0.0f);
    GetChildren().Add(new KCBot_LerpTick<float>(
        m_time, 0.0f, 1.0f, 0.0f, reinterpret_cast<intptr_t>(m_node), &SetGuiTreeAlpha));
}

int32_t KCBot_GuiShow::OnTick(float)
{
    return OnTickUntilChildrenDone();
}

void KCBot_GuiShow::OnFinish()
{
    m_finished = true;
    StopChildren();
    // The finish may come before the start, with the node still hidden from construction, so
    // visibility is set as well as alpha.
    if (m_node) {
        m_node->SetVisible(true);
        m_node->SetAlphaTree(1.0f);
    }
}

} // namespace KAV
