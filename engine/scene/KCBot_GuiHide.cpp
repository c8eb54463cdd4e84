/*
 * Hands the fade to a child tween that writes the alpha through SetGuiTreeAlpha, while OnTick only
 * waits for the children and then makes the node invisible. The node travels to the child as a
 * plain integer context, so it must outlive the fade.
 */
#include "engine/scene/KCBot_GuiHide.h"

#include "engine/scene/BotProperties.h"
#include "engine/scene/KCBot_LerpTick.h"

namespace KAV {

KCBot_GuiHide::KCBot_GuiHide(float time, KIGuiNode* node, float delay)
    : KCBot(delay), m_time(time), m_node(node)
{}

std::unique_ptr<KCBot_GuiHide> KCBot_GuiHide::Create(const KCPropertyMap& map, KIGuiNode* node)
{
    return std::make_unique<KCBot_GuiHide>(BotFloat(map, "time"), node, BotFloat(map, "delay"));
}

void KCBot_GuiHide::HideNow()
{
    if (!m_node)
        return;
    m_node->SetAlphaTree(0.0f);
    m_node->SetVisible(false);
}

void KCBot_GuiHide::OnStart()
{
    // After a finish message a late start must not put the alpha back to 1.
    if (!m_node || m_finished)
        return;
    if (m_time <= 0.0f) {
        HideNow();
        return;
    }
    m_node->SetAlphaTree(1.0f);
    GetChildren().Add(new KCBot_LerpTick<float>(
        m_time, 1.0f, 0.0f, 0.0f, reinterpret_cast<intptr_t>(m_node), &SetGuiTreeAlpha));
}

int32_t KCBot_GuiHide::OnTick(float)
{
    if (OnTickUntilChildrenDone() != kBotFinished)
        return kBotContinue;
    if (m_node)
        m_node->SetVisible(false);
    return kBotFinished;
}

void KCBot_GuiHide::OnFinish()
{
    m_finished = true;
    StopChildren();
    HideNow();
}

} // namespace KAV
