#pragma once
// The title screen: Play fades to the pack list, Options opens the options, Exit asks before
// the game ends. Without a current player, Play and Options first ask for a name and create
// that player. The greeting window "Title_Top" opens and closes with it.

#include <memory>
#include <string>

#include "engine/gui/KCWindow.h"

namespace KAV {

class gcWindow_Title : public KCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_TITLE";
    static constexpr const char* kTopWindow = "Title_Top";
    static constexpr const char* kExitWindow = "Confirm_Exit";
    static constexpr const char* kOptionsWindow = "Options";
    static constexpr int32_t kPlayId = 1;
    static constexpr int32_t kOptionsId = 2;
    static constexpr int32_t kExitId = 3;

    gcWindow_Title() = default;
    ~gcWindow_Title() override = default;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void OnShowBegin() override;
    void OnHideBegin() override;
    void OnButton(int32_t widgetId) override;

    void OnPlay();
    void OnOptions();
    void OnExit();
    void StartGame();

    static void OnExitAnswer(intptr_t title, bool yes);
    static void OnFadeToPacks(intptr_t title);
    static void OnNameForPlay(intptr_t title, bool ok, const std::wstring& name);
    static void OnNameForOptions(intptr_t title, bool ok, const std::wstring& name);
};

} // namespace KAV
