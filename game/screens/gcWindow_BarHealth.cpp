/*
 * Keeps two labels in step with the current player's health record. Loading the GUI finds the
 * labels and turns the countdown label's initial text into the full text; after that, the start of
 * a show and the timer in OnUpdate() both go through Refresh(). A button press opens the feedback
 * window and asks it to call back, so that it can be hidden once its show has ended.
 */
#include "game/screens/gcWindow_BarHealth.h"

#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/platform/KCFrameTimer.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"

namespace KAV {

namespace {

const bool g_registered =
    RegisterFallbackWindow(gcWindow_BarHealth::kType, &gcWindow_BarHealth::Create);

constexpr float kRefreshInterval = 1.0f;

} // namespace

std::unique_ptr<KCWindow> gcWindow_BarHealth::Create()
{
    return std::make_unique<gcWindow_BarHealth>();
}

void gcWindow_BarHealth::OnGuiLoaded(const pugi::xml_node&)
{
    m_countLabel = ScreenWindows::FindWidgetAs<KC_GUI_WLABEL>(*this, kCountLabelId);
    m_countdownLabel = ScreenWindows::FindWidgetAs<KC_GUI_WLABEL>(*this, kCountdownLabelId);
    // This has to happen before the first Refresh(), which overwrites the label and the string key
    // in it.
    if (m_countdownLabel)
        m_fullText = ScreenWindows::Text(WideToUtf8(m_countdownLabel->Text()));
}

void gcWindow_BarHealth::OnShowBegin()
{
    Refresh();
}

void gcWindow_BarHealth::OnUpdate()
{
    m_timer += g_frameDelta;
    if (m_timer < kRefreshInterval)
        return;
    // Starting again from zero drops the overshoot: with frames of 0.4 seconds the refresh comes
    // every 1.2 seconds.
    m_timer = 0.0f;
    Refresh();
}

void gcWindow_BarHealth::Refresh()
{
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    if (!player)
        return;
    if (m_countLabel)
        m_countLabel->SetText(std::to_string(player->health.count));
    if (!m_countdownLabel)
        return;
    if (player->health.countdown <= 0.0)
        m_countdownLabel->SetWideText(m_fullText);
    else
        m_countdownLabel->SetText(FormatTime(static_cast<float>(player->health.countdown)));
}

void gcWindow_BarHealth::OnButton(int32_t)
{
    if (KCWindow* feedback = ScreenWindows::OpenAs<KCWindow>(kFeedbackWindow))
        feedback->showEndCallback.Set(reinterpret_cast<intptr_t>(this), &OnFeedbackShown);
}

void gcWindow_BarHealth::OnFeedbackShown(intptr_t)
{
    KCWindow* feedback = ScreenWindows::FindAs<KCWindow>(kFeedbackWindow);
    if (!feedback)
        return;
    // Cleared first, so a later show of this window from elsewhere does not end up here.
    feedback->showEndCallback.Clear();
    if (feedback->IsOpen())
        feedback->Hide(false);
}

} // namespace KAV
