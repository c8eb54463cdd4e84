/*
 * Writes each change to the player or the settings as it is made, then dispatches an event for it.
 * OnShowBegin takes a snapshot of the values, which Cancel restores through RestoreSnapshot; OK
 * keeps the current values and saves the game state. A visit to Help hides the window but keeps
 * the snapshot, so Cancel still goes back to the values from before the visit. Without a current
 * player the four plain buttons still work, while sliders and boxes change nothing.
 */
#include "game/screens/gcWindow_Options.h"

#include "engine/core/KCPropertyMap.h"
#include "engine/gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/window/KCMainWindow.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"
#include "game/screens/gcWindow_HelpEx.h"

namespace KAV {

namespace {

void SetSlider(KCWindow& window, int32_t id, float value)
{
    if (auto* slider = ScreenWindows::FindWidgetAs<KC_GUI_SIMPLE_SLIDER>(window, id))
        slider->SetValue(value);
}

void SetBox(KCWindow& window, int32_t id, bool checked)
{
    if (auto* box = ScreenWindows::FindWidgetAs<KC_GUI_CHECKBOX_INTERFACE>(window, id))
        box->SetChecked(checked, true);
}

bool BoxChecked(const KCWindow& window, int32_t id)
{
    const auto* box = ScreenWindows::FindWidgetAs<KC_GUI_CHECKBOX_INTERFACE>(window, id);
    // A missing box reads as unchecked.
    return box && box->IsChecked();
}

float SliderValue(const KCWindow& window, int32_t id, float fallback)
{
    const auto* slider = ScreenWindows::FindWidgetAs<KC_GUI_SIMPLE_SLIDER>(window, id);
    // The fallback lets a caller pass the current value, so that a missing slider leaves it
    // unchanged.
    return slider ? slider->Value() : fallback;
}

} // namespace

bool FullscreenSetting()
{
    const KCPropertyMap* settings = ScreenHost().Services().settings;
    const KCProperty* value = settings ? settings->Find("fullscreen") : nullptr;
    // Missing settings or a missing key mean windowed.
    return value && value->GetInt() != 0;
}

void gcWindow_Options::OnGuiLoaded(const pugi::xml_node&)
{
    // Neutral positions until a show with a current player puts the real values in.
    SetSlider(*this, kSoundSliderId, 0.5f);
    SetSlider(*this, kMusicSliderId, 0.5f);
    SetBox(*this, kFullscreenBoxId, false);
    SetBox(*this, kCursorBoxId, true);
}

void gcWindow_Options::OnShowBegin()
{
    gcPlayer* player = ScreenHost().CurrentPlayer();
    // Back from the help it opened, the window goes on with what it found when it opened.
    const bool backFromHelp = m_visitingHelp && player == m_player && IsHelpOpen();
    m_visitingHelp = false;
    // The flag and the old player were compared above, before these two lines overwrite them. A
    // different player gets a new snapshot even on the way back from Help, so Cancel cannot give
    // one player another's values.
    m_player = player;
    if (!m_player)
        return;
    if (!backFromHelp)
        m_snapshot = Snapshot{m_player->sound_volume, m_player->music_volume,
                              m_player->game_cursor, FullscreenSetting()};
    SetSlider(*this, kMusicSliderId, m_player->music_volume);
    SetSlider(*this, kSoundSliderId, m_player->sound_volume);
    // Touch platforms have no use for the cursor and full-screen boxes, so these are left as
    // loaded.
    if (ScreenWindows::IsTouchPlatform())
        return;
    SetBox(*this, kCursorBoxId, m_player->game_cursor);
    ShowFullscreenBox();
}

bool gcWindow_Options::IsHelpOpen()
{
    // A help window that leads back here is still closing when this window opens; one that
    // led elsewhere (the lessons) is gone, and the visit with it.
    const KCWindowManager* manager = ScreenWindows::Manager();
    if (!manager)
        return false;
    // The cast matches each of the help topics, so it does not matter from which one the player
    // comes back.
    for (KCWindow* window : manager->GetOpenStack())
        if (dynamic_cast<gcWindow_HelpEx*>(window))
            return true;
    return false;
}

void gcWindow_Options::ShowFullscreenBox()
{
    // Both sides must be large enough: 1024 x 768 fits, while 1280 x 720 does not, because 720 is
    // below 768.
    const bool fits =
        g_desktopWidth >= kMinFullscreenWidth && g_desktopHeight >= kMinFullscreenHeight;
    if (KC_GUI_OBJECT* box = FindWidget(kFullscreenBoxId)) {
        box->SetEnabled(fits);
        box->SetVisible(fits);
    }
    ScreenWindows::SetWidgetVisible(*this, kFullscreenLabelId, fits);
    if (fits)
        SetBox(*this, kFullscreenBoxId, m_snapshot.fullscreen);
}

KS_GUI_EVENT* gcWindow_Options::OnMouseMove()
{
    const KS_GUI_EVENT* event = KCWindow::OnMouseMove();
    // Only events of the two sliders are acted on, as OnSliderMoved would take any other id for
    // the music slider.
    if (event && event->code != kGuiEventNone &&
        (event->id == kSoundSliderId || event->id == kMusicSliderId))
        OnSliderMoved(event->id);
    // The move goes on to whatever lies below.
    return nullptr;
}

void gcWindow_Options::OnSliderMoved(int32_t sliderId)
{
    if (!m_player)
        return;
    if (sliderId == kSoundSliderId) {
        // The player's value is written before the event goes out, so a handler that reads it gets
        // the new volume.
        m_player->sound_volume = SliderValue(*this, kSoundSliderId, m_player->sound_volume);
        ScreenWindows::DispatchEvent(kEventSoundVolume);
    } else {
        m_player->music_volume = SliderValue(*this, kMusicSliderId, m_player->music_volume);
        ScreenWindows::DispatchEvent(kEventMusicVolume);
    }
}

void gcWindow_Options::OnButton(int32_t widgetId)
{
    switch (widgetId) {
    case kOkId:
        ScreenHost().SaveGameState();
        Hide(false);
        return;
    case kCancelId:
        RestoreSnapshot();
        Hide(false);
        return;
    case kHelpId:
        // Marks the coming hide as a detour: nothing is saved or restored, and the next
        // OnShowBegin reads the flag to decide whether to keep the snapshot.
        m_visitingHelp = true;
        Hide(false);
        (void)ScreenWindows::Open("Help");
        return;
    case kCreditsId:
        // The options stay open under the credits and handle their clicks through this callback,
        // which carries this window as a number.
        if (KCWindow* credits = ScreenWindows::OpenAs<KCWindow>("Credits"))
            credits->clickCallback.Set(reinterpret_cast<intptr_t>(this),
                                       &gcWindow_Options::CreditsClicked);
        return;
    default:
        break;
    }
    // From here on the widgets change the player or the screen setting, so a player is needed; the
    // buttons above are handled without one.
    if (!m_player)
        return;
    if (widgetId == kFullscreenBoxId) {
        // Full screen belongs to the user's settings and not to the player, so it goes through the
        // screen host.
        ScreenHost().SetFullscreenSetting(BoxChecked(*this, kFullscreenBoxId));
        ScreenWindows::DispatchEvent(kEventFullscreen);
    } else if (widgetId == kCursorBoxId) {
        m_player->game_cursor = BoxChecked(*this, kCursorBoxId);
        ScreenWindows::DispatchEvent(kEventCursor);
    } else if (widgetId == kSoundSliderId || widgetId == kMusicSliderId) {
        OnSliderMoved(widgetId);
    }
}

void gcWindow_Options::RestoreSnapshot()
{
    if (!m_player)
        return;
    // What was changed is applied again as it was put back: the sliders and boxes acted on
    // the sound, the screen and the cursor while the window was open.
    if (!ScreenWindows::IsTouchPlatform()) {
        // Both comparisons are made before anything is written back; afterwards the values would
        // be equal and no event would be sent.
        const bool cursorChanged = m_player->game_cursor != m_snapshot.gameCursor;
        const bool screenChanged = FullscreenSetting() != m_snapshot.fullscreen;
        m_player->game_cursor = m_snapshot.gameCursor;
        if (screenChanged) {
            ScreenHost().SetFullscreenSetting(m_snapshot.fullscreen);
            ScreenWindows::DispatchEvent(kEventFullscreen);
        }
        if (cursorChanged)
            ScreenWindows::DispatchEvent(kEventCursor);
    }
    // Volumes are put back and announced even if they did not change. If music was 0.8 at opening
    // and was dragged to 0.2, it returns to 0.8 here. Both values are in place before the first
    // event goes out.
    m_player->music_volume = m_snapshot.musicVolume;
    m_player->sound_volume = m_snapshot.soundVolume;
    ScreenWindows::DispatchEvent(kEventSoundVolume);
    ScreenWindows::DispatchEvent(kEventMusicVolume);
}

void gcWindow_Options::OnCreditsClick(int32_t widgetId)
{
    // The widget id belongs to the credits window, whose numbering is separate from the ids of the
    // options.
    if (widgetId == kCreditsCloseId)
        ScreenWindows::HideIfOpen("Credits", false);
}

void gcWindow_Options::CreditsClicked(intptr_t window, int32_t widgetId)
{
    reinterpret_cast<gcWindow_Options*>(window)->OnCreditsClick(widgetId);
}

namespace {

std::unique_ptr<KCWindow> MakeOptions() { return std::make_unique<gcWindow_Options>(); }

// The type name given here ties window descriptions of that type to this class.
const bool g_registered = RegisterFallbackWindow("GG_WINDOW_OPTIONS", &MakeOptions);

} // namespace

} // namespace KAV
