/*
 * Finds the host that windows reach through ScreenHost(), which is a function-local default until
 * SetScreenHost() installs another.
 */
#include "game/screens/gcScreenHost.h"

#include "engine/core/KCPropertyMap.h"
#include "engine/services/KCPlayerManager.h"
#include "game/screens/gcPlayer.h"

namespace KAV {

namespace {

gcScreenHost* g_installedHost = nullptr;

} // namespace

gcPlayer* gcScreenHost::CurrentPlayer() const
{
    if (!m_services.players)
        return nullptr;
    // The cast gives null both when no player is current and when the current one is not a
    // gcPlayer.
    return dynamic_cast<gcPlayer*>(m_services.players->GetCurrentPlayer());
}

void gcScreenHost::SetFullscreenSetting(bool fullscreen)
{
    if (m_services.settings)
        m_services.settings->SetBool("fullscreen", fullscreen);
}

gcScreenHost& ScreenHost()
{
    static gcScreenHost defaultHost;
    return g_installedHost ? *g_installedHost : defaultHost;
}

void SetScreenHost(gcScreenHost* host)
{
    g_installedHost = host;
}

} // namespace KAV
