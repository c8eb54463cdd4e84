#pragma once
// The pause menu over a running level: resume, restart or leave (each after a question and
// at the price of a heart outside the tutorial), the options and the shop above it.

#include <cstdint>
#include <string>

#include "engine/gui/KCWindow.h"

namespace KAV {

class gcWindow_GameMenu : public KCWindow {
public:
    static constexpr int32_t kResumeId = 1;
    static constexpr int32_t kRestartId = 2;
    static constexpr int32_t kLeaveId = 3;
    static constexpr int32_t kOptionsId = 4;
    static constexpr int32_t kShopId = 5;

    gcWindow_GameMenu() = default;
    ~gcWindow_GameMenu() override = default;

    void OnShowBegin() override;
    void OnShowStarted() override;
    void OnButton(int32_t widgetId) override;

    // The questions' names for the current pack's kind.
    [[nodiscard]] static std::string RestartQuestion();
    [[nodiscard]] static std::string LeaveQuestion();
    // The price of leaving a running level, whichever way the player leaves it: the heart
    // (outside the lessons), then the fade, which calls the function once it covers the
    // screen, and the free edition's advert.
    static void PayAndLeave(intptr_t userData, void (*afterFade)(intptr_t));

    void Resume();
    void AskRestart();
    void AskClose();
    void OnRestartAnswer(bool yes);
    void OnCloseAnswer(bool yes);
    void OnFadeToLevels();

private:
    static void TakeHeart();
    static void RestartAnswered(intptr_t menu, bool yes);
    static void CloseAnswered(intptr_t menu, bool yes);
    static void FadeCovered(intptr_t menu);
};

} // namespace KAV
