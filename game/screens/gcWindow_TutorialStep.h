#pragma once
// One step of a tutorial lesson: a window that explains what to do, sends commands when it
// shows and when it hides (block the board, let some cells glow, hide a button), and listens
// to the game until the player has done what the step asks: opened its cells, or one of its
// actions (reset the selection, use a hint, open or close the shop, buy an item, finish the
// level). Then the tutorial manager shows the next step. A move the step does not want is
// undone at once and the error picture flashes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/KS_COLOR.h"
#include "engine/core/StringUtils.h"
#include "engine/core/gListener.h"
#include "engine/gui/KCWindow.h"
#include "engine/scene/KC_BOT_LIST.h"

namespace KAV {

class KC_GUI_IMAGE;
class gcTutorialDirector;

class gcWindow_TutorialStep : public KCWindow, public gListener {
public:
    static constexpr const char* kType = "TWindow_TutorialStep";

    struct Message {
        std::string command;
        float delay = 0.0f; // seconds after the show began
    };

    gcWindow_TutorialStep();
    // Leaves the dispatcher when it is still listening (the game quit mid-lesson).
    ~gcWindow_TutorialStep() override;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void OnLoadXml(const pugi::xml_node& window) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override {}
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnHideBegin() override;
    void OnHideEnd() override;
    void OnUpdate() override;
    void OnButton(int32_t widgetId) override;

    // The step already shown is asked for again (the level restarted): its end messages,
    // then everything a show does.
    void RunStartMessages();
    [[nodiscard]] bool IsInStack() const;
    // Set by the manager that built the window; not owned.
    void SetTutorialManager(gcTutorialDirector* manager) { m_manager = manager; }

    // The undo of the unwanted move and the flash of the error picture.
    void FlashError();
    // "Fade_Transition" covers the screen: the first regular level starts.
    static void OnFadeCovered(intptr_t window);

    [[nodiscard]] const KCPropertyMap& GetSettings() const { return m_settings; }
    [[nodiscard]] const std::vector<Message>& GetStartMessages() const { return m_startMessages; }
    [[nodiscard]] const std::vector<Message>& GetEndMessages() const { return m_endMessages; }
    [[nodiscard]] bool WantsElements() const { return m_elementsWanted; }
    [[nodiscard]] const std::vector<KS_INT_PAIR>& GetWantedCells() const { return m_wantedCells; }
    [[nodiscard]] const std::vector<KS_INT_PAIR>& GetRemainingCells() const
    {
        return m_remainingCells;
    }
    [[nodiscard]] const std::vector<std::string>& GetActions() const { return m_actions; }
    [[nodiscard]] KC_GUI_IMAGE* GetErrorImage() const { return m_errorImage; }
    [[nodiscard]] float GetErrorTime() const { return m_errorTime; }
    [[nodiscard]] const KS_COLORf& GetErrorColorStart() const { return m_errorColorStart; }
    [[nodiscard]] const KS_COLORf& GetErrorColorEnd() const { return m_errorColorEnd; }
    [[nodiscard]] bool IsListening() const { return m_listeningTo != nullptr; }
    [[nodiscard]] size_t GetPendingMessageCount() const { return m_messageBots.GetCount(); }

private:
    // --- event handlers -----------------------------------------------------------------
    void OnMoveAllRight(const std::vector<gcElement*>* cells);
    void OnMoveWithErrors(const std::vector<gcElement*>* cells);
    void OnSelectionReset();
    void OnHintLanded();
    void OnShopShown();
    void OnShopClosed();
    void OnFinishWindow();
    void OnItemBought(std::string item);

    void ReadMessages(const pugi::xml_node& node, std::vector<Message>& messages);
    void ParseFinish(const pugi::xml_node& finish);
    // Listener on, cells to open afresh, error picture away, start messages.
    void BeginShowing();
    void RunEndMessages();
    void StartListening();
    void StopListening();
    // A step that has stopped being the current one (its hide still runs) hears nothing.
    [[nodiscard]] bool IsCurrentStep() const;
    [[nodiscard]] bool HasAction(const std::string& action) const;
    [[nodiscard]] static bool IsAt(const gcElement& cell, const KS_INT_PAIR& position);
    [[nodiscard]] bool IsWantedCell(const gcElement& cell) const;
    void AdvanceOn(const std::string& action);
    void Advance();
    // Next, once the moves on their way to the board have landed.
    void AdvanceOnceLanded();
    // The integer widget id of a setting; -1 when it is not set.
    [[nodiscard]] int32_t SettingId(const std::string& key) const;
    void LeaveTutorial();

    static void SetErrorImageColor(intptr_t window, KS_COLORf* color);
    static void FadeErrorBack(intptr_t window);

    KCPropertyMap m_settings;
    KC_BOT_LIST m_messageBots;
    std::vector<Message> m_startMessages;
    std::vector<Message> m_endMessages;
    gcTutorialDirector* m_manager = nullptr;
    bool m_elementsWanted = false;
    std::vector<KS_INT_PAIR> m_wantedCells;
    std::vector<KS_INT_PAIR> m_remainingCells;
    std::vector<std::string> m_actions;
    KC_GUI_IMAGE* m_errorImage = nullptr; // of the window's own tree
    float m_errorTime = 0.0f;
    KS_COLORf m_errorColorStart;
    KS_COLORf m_errorColorEnd;
    bool m_advanceWhenLanded = false;
    // The dispatcher the window listens to between its show and the end of its hide.
    KCEventDispatcher* m_listeningTo = nullptr;
};

} // namespace KAV
