#pragma once
// The options: sound and music volume sliders that act while dragged, the full-screen and
// game-cursor boxes that act at once, Help and Credits. OK keeps what was chosen (and
// saves); Cancel puts back what the window found when it opened, even after a visit to
// Help in between, and applies it again.

#include <cstdint>

#include "engine/gui/KCWindow.h"

namespace KAV {

class gcPlayer;

class gcWindow_Options : public KCWindow {
public:
    static constexpr int32_t kOkId = 3;
    static constexpr int32_t kCancelId = 4;
    static constexpr int32_t kHelpId = 5;
    static constexpr int32_t kCreditsId = 6;
    static constexpr int32_t kFullscreenBoxId = 7;
    static constexpr int32_t kCursorBoxId = 8;
    static constexpr int32_t kSoundSliderId = 9;
    static constexpr int32_t kMusicSliderId = 10;
    static constexpr int32_t kFullscreenLabelId = 11;
    static constexpr int32_t kCreditsCloseId = 1;
    // A desktop below this cannot show the game full screen without scaling it down.
    static constexpr int kMinFullscreenWidth = 1024;
    static constexpr int kMinFullscreenHeight = 768;

    // What the window found when it opened.
    struct Snapshot {
        float soundVolume = 1.0f;
        float musicVolume = 1.0f;
        bool gameCursor = true;
        bool fullscreen = false;
    };

    gcWindow_Options() = default;
    ~gcWindow_Options() override = default;

    KS_GUI_EVENT* OnMouseMove() override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowBegin() override;
    void OnButton(int32_t widgetId) override;

    // Puts the snapshot back and sends the events that apply it.
    void RestoreSnapshot();

    [[nodiscard]] gcPlayer* Player() const { return m_player; }
    [[nodiscard]] const Snapshot& GetSnapshot() const { return m_snapshot; }

private:
    [[nodiscard]] static bool IsHelpOpen();
    void ShowFullscreenBox();
    void OnSliderMoved(int32_t sliderId);
    void OnCreditsClick(int32_t widgetId);
    static void CreditsClicked(intptr_t window, int32_t widgetId);

    gcPlayer* m_player = nullptr;
    Snapshot m_snapshot;
    // Help was opened from here and has not led anywhere else yet.
    bool m_visitingHelp = false;
};

// The full-screen setting of the user's settings ("fullscreen" not 0).
[[nodiscard]] bool FullscreenSetting();

} // namespace KAV
