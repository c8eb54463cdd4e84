// The running game's frame: update and draw, and the input on its way to the windows and the
// puzzle screen. While a purchase runs only its animation moves and input is ignored.

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "engine/window/KCInputState.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"

namespace KAV {

int32_t gcGame::Update()
{
    if (m_services.playerManager.GetCurrentPlayer() && m_purchases && m_purchases->GetWrapper())
        m_purchases->GetWrapper()->Update();
    if (m_purchaseInProgress) {
        (void)m_purchaseAnimation.Update();
        return 1;
    }
    (void)m_gameplay->Update();
    m_services.windowManager.Update();
    if (gcPlayer* player = CurrentPlayer(); player && player->health.increment) {
        player->health.countdown -= g_frameDelta;
        if (player->health.countdown <= 0.0)
            (void)player->health.Refresh();
    }
    m_services.eventDispatcher.DispatchQueued();
    return 1;
}

void gcGame::Draw()
{
    if (m_gameplay->IsLoaded())
        m_gameplay->Draw();
    m_services.windowManager.Draw();
    if (m_purchaseInProgress) {
        m_purchaseBackground.Draw();
        m_purchaseAnimation.Draw();
        if (m_purchases && m_purchases->GetWrapper())
            m_purchases->GetWrapper()->Draw();
    }
    if (!m_config.IsMobilePlatform() && m_cursorEnabled && m_cursor.Sprite() && g_mousePos)
        m_cursor.Sprite()->DrawAt(static_cast<float>(g_mousePos[0]),
                                  static_cast<float>(g_mousePos[1]), 0.0f, 1.0f, 1.0f);
}

int32_t gcGame::OnButtonDown(int32_t code)
{
    if (m_purchaseInProgress)
        return 1;
    (void)m_services.windowManager.OnMouseDown(code);
    // The board sees the press whatever the windows did with it; it ignores input itself
    // while no level runs.
    (void)m_gameplay->OnMouseDown(code);
    return 1;
}

int32_t gcGame::OnButtonUp(int32_t code)
{
    if (m_purchaseInProgress)
        return 1;
    (void)m_services.windowManager.OnMouseUp(code);
    // The puzzle screen passes the release to its controls and commits the selection only
    // while its level runs unpaused and unblocked.
    (void)m_gameplay->OnMouseUp(code);
    return 1;
}

int32_t gcGame::OnMouseMove()
{
    if (m_purchaseInProgress)
        return 1;
    (void)m_services.windowManager.OnMouseMove();
    (void)m_gameplay->OnMouseMove();
    return 1;
}

} // namespace KAV
