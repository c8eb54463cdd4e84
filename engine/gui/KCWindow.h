#pragma once
// A screen or dialog: a GUI tree read from a window description, placed by a transform of its
// own, shown and hidden with an animation, stacked with the other open windows by the window
// manager and fed input, updates and draw calls by it. Every standard and game window derives
// from it and fills its hooks.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/KCPropertyMap.h"
#include "engine/core/KS_CALLBACK.h"
#include "engine/gui/KS_CALLBACK_PAIR.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "engine/scene/KS_TRANSFORM3_AUTO.h"

namespace KAV {

class G_SPRITE;
class KC_GUI_OBJECT;
class KC_GUI_ROOT;
class KCWindowManager;
struct KS_GUI_EVENT;

// The answer of a window to a press: swallowed while the window animates, else the event
// record of the widget that took it, or none.
struct KS_WINDOW_PRESS {
    bool swallowed = false;
    KS_GUI_EVENT* event = nullptr;

    [[nodiscard]] bool Taken() const { return swallowed || event != nullptr; }
};

class KCWindow {
public:
    // Show and hide types ("_typeOpen", "_typeClose").
    static constexpr int32_t kShowMomental = 0;
    static constexpr int32_t kShowFade = 1;
    static constexpr int32_t kShowMoveUp = 2;
    static constexpr int32_t kShowMoveDown = 3;
    static constexpr int32_t kShowMoveLeft = 4;
    static constexpr int32_t kShowMoveRight = 5;
    static constexpr int32_t kShowLinear = 6;
    // Position types ("_typePos").
    static constexpr int32_t kPosMiddle = 0;
    static constexpr int32_t kPosPixels = 1;
    static constexpr int32_t kPosFractions = 2;
    // The screen every window position refers to, whatever the display's size.
    static constexpr float kScreenWidth = 1024.0f;
    static constexpr float kScreenHeight = 768.0f;
    // Where a momental show parks the window until its delay is over.
    static constexpr float kOffScreen = -1000.0f;

    KCWindow();
    virtual ~KCWindow();
    KCWindow(const KCWindow&) = delete;
    KCWindow& operator=(const KCWindow&) = delete;

    // --- the per-frame and input hooks --------------------------------------------------
    virtual void Draw();
    virtual KS_WINDOW_PRESS OnMouseDown(int32_t code);
    virtual KS_GUI_EVENT* OnMouseUp(int32_t code);
    virtual KS_GUI_EVENT* OnMouseMove();

    // --- loading hooks ------------------------------------------------------------------
    virtual void OnLoadXml(const pugi::xml_node& window) {}
    virtual void OnGuiLoaded(const pugi::xml_node& gui) {}
    virtual void OnLoadSettings(const pugi::xml_node& settings) {}

    // --- show and hide hooks, each followed by its callback pair -------------------------
    virtual void OnShowBegin() {}
    virtual void OnShowStarted() {}
    virtual void OnShowEnd() {}
    virtual void OnHideBegin() {}
    virtual void OnHideStarted() {}
    virtual void OnHideEnd() {}
    // A modal window above put this one out of reach / it is within reach again.
    virtual void OnDeactivate() {}
    virtual void OnActivate() {}
    // Re-reads the window's data (the current player changed, for instance).
    virtual void Refresh() {}
    virtual void OnResourcesLoaded() {}
    virtual void OnResourcesReleased() {}
    virtual void OnDraw() {}
    virtual void OnUpdate() {}
    virtual void OnSecondTick() {}
    // A widget of the window reported a click.
    virtual void OnButton(int32_t widgetId) = 0;
    // 0 once the window has closed, else 2.
    virtual int32_t Update();

    // --- loading ------------------------------------------------------------------------
    // Reads the window element: attributes, OnLoadXml, GUI, background, bots, sounds,
    // settings. Nothing for a null element.
    void LoadXml(const pugi::xml_node& window);
    void LoadBackground(const pugi::xml_node& background);
    void LoadBots(const pugi::xml_node& bots);
    void LoadSounds(const pugi::xml_node& sounds);
    // Restarts the scripted behaviours from their descriptions.
    void StartBots();
    void LoadResources();
    // While animating and not forced the release waits for the end of the hide.
    void ReleaseResources(bool force);
    // The click sound of a widget; empty when it has none.
    [[nodiscard]] std::string GetButtonSound(int32_t widgetId) const;

    // --- show and hide ------------------------------------------------------------------
    [[nodiscard]] static int32_t ParseShowType(const std::string& text);
    [[nodiscard]] static int32_t ParsePositionType(const std::string& text);
    // The rest, show-start and hide-end transforms; the window is put at its show start.
    void ComputeShowHidePositions();
    // Nothing when the window is open already.
    void Show(bool instant);
    // Nothing when the window is not open.
    void Hide(bool instant);
    static int OnShowEnded(intptr_t window);
    static int OnHideEnded(intptr_t window);
    static void OnFadeValue(intptr_t window, float* value);

    // --- state --------------------------------------------------------------------------
    [[nodiscard]] const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    [[nodiscard]] KCWindowManager* GetManager() const { return m_manager; }
    void SetManager(KCWindowManager* manager) { m_manager = manager; }
    [[nodiscard]] KC_GUI_ROOT* GetGuiRoot() const { return m_guiRoot.get(); }
    // The root widget of the window's tree.
    [[nodiscard]] KC_GUI_OBJECT* GetGuiObject() const;
    [[nodiscard]] KC_GUI_OBJECT* FindWidget(int32_t id) const;
    [[nodiscard]] KS_GUI_EVENT* GetLastEvent() const { return m_lastEvent; }
    [[nodiscard]] G_SPRITE* GetBackground() const { return m_background.get(); }
    [[nodiscard]] KS_TRANSFORM3_AUTO& GetTransform() { return *m_transform; }
    [[nodiscard]] const KS_TRANSFORM3_AUTO& GetShowStart() const { return m_showStart; }
    [[nodiscard]] const KS_TRANSFORM3_AUTO& GetRest() const { return m_rest; }
    [[nodiscard]] const KS_TRANSFORM3_AUTO& GetHideEnd() const { return m_hideEnd; }
    [[nodiscard]] KC_BOT_LIST& GetObjects() { return m_objects; }
    [[nodiscard]] KC_BOT_LIST& GetAnimations() { return m_animations; }
    [[nodiscard]] KC_BOT_LIST& GetScriptedBots() { return m_scriptedBots; }
    [[nodiscard]] int32_t GetShowType() const { return m_showType; }
    [[nodiscard]] int32_t GetHideType() const { return m_hideType; }
    [[nodiscard]] int32_t GetPositionType() const { return m_positionType; }
    [[nodiscard]] bool IsOpen() const { return m_open; }
    [[nodiscard]] bool IsClosed() const { return m_closed; }
    [[nodiscard]] bool IsModal() const { return m_modal; }
    [[nodiscard]] bool IsAnimating() const { return m_animating; }
    [[nodiscard]] bool IsShowing() const { return m_showing; }
    [[nodiscard]] bool IsHiding() const { return m_hiding; }
    [[nodiscard]] bool AreResourcesLoaded() const { return m_resourcesLoaded; }
    [[nodiscard]] bool IsReleasePending() const { return m_releasePending; }
    [[nodiscard]] uint32_t GetLayer() const { return m_layer; }
    void SetLayer(uint32_t layer) { m_layer = layer; }
    void SetModal(bool modal) { m_modal = modal; }
    [[nodiscard]] float GetShowTime() const { return m_showTime; }
    [[nodiscard]] float GetHideTime() const { return m_hideTime; }
    [[nodiscard]] float GetShowDelay() const { return m_showDelay; }
    // Seconds the next show waits before it starts (an owner that wants a question to
    // appear a moment after the event that raised it).
    void SetShowDelay(float seconds) { m_showDelay = seconds; }
    [[nodiscard]] float GetHideDelay() const { return m_hideDelay; }
    [[nodiscard]] uint32_t GetStartColor() const { return m_startColor; }
    [[nodiscard]] uint32_t GetEndColor() const { return m_endColor; }
    [[nodiscard]] const std::vector<KCPropertyMap>& GetBotDescriptions() const
    {
        return m_botDescriptions;
    }

    // Set by game windows to ignore all mouse input.
    bool inputOff = false;

    // The owner's view of the window's life.
    KS_CALLBACK_PAIR<void, int32_t> clickCallback;
    KS_CALLBACK_PAIR<void> showBeginCallback;
    KS_CALLBACK_PAIR<void> showStartedCallback;
    KS_CALLBACK_PAIR<void> showEndCallback;
    KS_CALLBACK_PAIR<void> hideBeginCallback;
    KS_CALLBACK_PAIR<void> hideStartedCallback;
    KS_CALLBACK_PAIR<void> hideEndCallback;
    KS_CALLBACK_PAIR<void> deactivateCallback;
    KS_CALLBACK_PAIR<void> activateCallback;
    // Plays a widget's click sound (the name may be empty); copied from the manager.
    KS_CALLBACK_PAIR<void, const std::string&> clickSoundHook;

protected:
    void StoreLastEvent(KS_GUI_EVENT* event);
    // Message 47, 48 or 49 to every object of the object list.
    void BroadcastTouch(int32_t message, int32_t code);
    void ShowPointerToWidgets();

private:
    void ReadAttributes(const pugi::xml_node& window);
    void ReadPosition(const std::string& text);
    void AddScriptedBot(const KCPropertyMap& description);
    void QueueShowAnimation(bool instant);
    void QueueHideAnimation(bool instant);
    void QueueBackgroundFade(uint32_t from, uint32_t to, float time, float delay);
    void PlaceAtShowStart();
    // Every show or hide behaviour jumps to its end state.
    void FinishAnimations();

    KCWindowManager* m_manager = nullptr;
    std::unique_ptr<KC_GUI_ROOT> m_guiRoot;
    KS_GUI_EVENT* m_lastEvent = nullptr;
    std::unique_ptr<G_SPRITE> m_background;
    std::string m_name = "gWidnow";
    std::unique_ptr<KS_TRANSFORM3_AUTO> m_transform;
    KS_TRANSFORM3_AUTO m_showStart;
    KS_TRANSFORM3_AUTO m_rest;
    KS_TRANSFORM3_AUTO m_hideEnd;
    KC_BOT_LIST m_scriptedBots;
    KC_BOT_LIST m_objects;
    int32_t m_showType = kShowMoveDown;
    int32_t m_hideType = kShowMoveDown;
    int32_t m_positionType = kPosMiddle;
    bool m_closed = false;
    bool m_modal = false;
    bool m_open = false;
    bool m_resourcesLoaded = false;
    bool m_animating = false;
    bool m_releasePending = false;
    // A show animation is running; a hide started meanwhile supersedes it.
    bool m_showing = false;
    // A hide is running: its end has not come yet.
    bool m_hiding = false;
    uint32_t m_layer = 0;
    float m_showTime = 0.5f;
    float m_hideTime = 0.5f;
    float m_showDelay = 0.0f;
    float m_hideDelay = 0.0f;
    uint32_t m_startColor = 0xFFFFFFFF;
    uint32_t m_endColor = 0xFFFFFFFF;
    std::vector<KCPropertyMap> m_botDescriptions;
    KC_BOT_LIST m_animations;
    KS_CALLBACK m_endOfHide;
    KS_CALLBACK m_endOfShow;
    std::map<int32_t, std::string> m_buttonSounds;
    float m_secondTimer = 0.0f;
};

} // namespace KAV
