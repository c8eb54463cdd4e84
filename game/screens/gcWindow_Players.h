#pragma once
// The player list: the profiles' names, a new player (name asked in "Players_EditBox"), the
// deletion of the selected one (after "Players_Confirm_Del", which shows the name) and the
// choice of the selected one as the current player. The title opens again once it has closed.
// The name question and its validator serve the title windows as well.

#include <memory>
#include <string>

#include "engine/gui/KCWindow.h"

namespace KAV {

class KC_GUI_BUTTON5;
class KC_GUI_LISTBOX;
class gcPlayer;

class gcWindow_Players : public KCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_PLAYERS";
    static constexpr const char* kNameWindow = "Players_EditBox";
    static constexpr const char* kDeleteWindow = "Players_Confirm_Del";
    static constexpr int32_t kListId = 4;
    static constexpr int32_t kNewId = 5;
    static constexpr int32_t kDeleteId = 6;
    static constexpr int32_t kChooseId = 8;
    static constexpr uint32_t kNameLength = 20;
    static constexpr int32_t kDisabled = 4;

    using NameResult = void (*)(intptr_t userData, bool ok, const std::wstring& name);

    gcWindow_Players() = default;
    ~gcWindow_Players() override = default;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowStarted() override;
    void OnHideEnd() override;
    void OnButton(int32_t widgetId) override;

    // True when no player has the name.
    [[nodiscard]] static bool IsNameFree(intptr_t, const std::wstring& name);
    // Opens the name question with the validator and the length limit; false when there is
    // no such window.
    static bool AskPlayerName(intptr_t userData, NameResult result);
    // Creates the player; when created it becomes current and the state is saved. Null when
    // the name is taken.
    static gcPlayer* CreateCurrentPlayer(const std::wstring& name);

    void AskNewName();
    void AskDelete();
    void Choose();
    void AddPlayer(const std::wstring& name);
    void DeletePlayer(const std::wstring& name);

    void FillList();
    void SelectCurrent();
    void UpdateDeleteButton();
    void UpdateNewButton();

    [[nodiscard]] KC_GUI_LISTBOX* GetList() const { return m_list; }
    [[nodiscard]] KC_GUI_BUTTON5* GetNewButton() const { return m_newButton; }
    [[nodiscard]] KC_GUI_BUTTON5* GetDeleteButton() const { return m_deleteButton; }

private:
    static void OnNewName(intptr_t window, bool ok, const std::wstring& name);
    static void OnDeleteAnswer(intptr_t window, bool yes);
    [[nodiscard]] bool ListIsFull() const;

    KC_GUI_LISTBOX* m_list = nullptr;
    KC_GUI_BUTTON5* m_newButton = nullptr;
    KC_GUI_BUTTON5* m_deleteButton = nullptr;
};

} // namespace KAV
