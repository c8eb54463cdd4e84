#pragma once
// Owns every window of the program. Reads the window list, creates each listed window by its
// "_type", and from then on addresses windows by name: opens, finds and queues them. The open
// windows stand in a stack ordered by layer (index 0 on top); each frame's update, the input
// and the draw call pass through it, modal windows blocking the ones below. An observer can
// follow the opens, closes and clicks.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/gui/KS_CALLBACK_PAIR.h"

namespace KAV {

class KCStringTable;
class KCWindow;
class KCWindow_Confirm;
class KC_GUI_OBJECT;

class KCWindowManager {
public:
    // Makes a window from a description whose "_type" no registered creator knows; the
    // creator loads and positions it itself. Null: the description makes no window.
    using FallbackCreator = std::unique_ptr<KCWindow> (*)(const pugi::xml_document& document);

    // The fallback creator starts as the engine's own one for the standard windows
    // (CreateStandardWindow); the game installs its factory over it.
    explicit KCWindowManager(const KCStringTable* strings);
    ~KCWindowManager();
    KCWindowManager(const KCWindowManager&) = delete;
    KCWindowManager& operator=(const KCWindowManager&) = delete;

    // --- creation -----------------------------------------------------------------------
    // One window per child with a "file" attribute. False without a fallback creator. A
    // missing or unparsable list or description is the fatal load error, and so is a
    // description that makes no window (no "_type", no "_name", or an unknown type).
    bool LoadWindowList(const std::string& resourceName);
    KCWindow* CreateWindowFromFile(const std::string& resourceName);
    // A registered creator's window, loaded and positioned; null for an unknown type.
    [[nodiscard]] std::unique_ptr<KCWindow> CreateWindowByType(const pugi::xml_document& document);
    // Takes a window made elsewhere into the registry, as CreateWindowFromFile does.
    KCWindow* Adopt(std::unique_ptr<KCWindow> window);
    void DestroyAllWindows();
    // Every window that holds its resources gives them back (one still animating when its
    // animation ends), except the open ones that stand on screen and still draw; then the
    // repository purges what nobody holds.
    void ReleaseIdleResources();

    // --- by name ------------------------------------------------------------------------
    // Null when no window of that name exists.
    KCWindow* Open(const std::string& name, bool instant = false);
    // Null as well when the window is no confirm window (then nothing is opened).
    KCWindow_Confirm* OpenConfirm(const std::string& name, intptr_t userData,
                                  void (*function)(intptr_t, int32_t));
    // Opens windows one after another: the next when the one before has closed.
    KCWindow* Enqueue(const std::string& name);
    // Forgets the windows waiting in the queue (the open ones stay open).
    void ClearQueue() { m_queue.clear(); }
    [[nodiscard]] KCWindow* FindWindow(const std::string& name) const;
    [[nodiscard]] KCWindow* FindOpenWindow(const std::string& name) const;

    // --- the per-frame passes -----------------------------------------------------------
    void Update();
    // True when a window took the event or a modal window blocked it.
    bool OnMouseDown(int32_t code);
    bool OnMouseUp(int32_t code);
    bool OnMouseMove();
    void Draw();

    // --- the loader hand-over -----------------------------------------------------------
    // Called before the loader thread starts filling the manager: until FinishLoading no pass
    // runs and no lookup finds a window, so the main thread never reads what the loader
    // thread is still writing.
    void BeginLoading();
    // Called by the loader thread as its last step with the manager; publishes everything
    // it created.
    void FinishLoading();
    [[nodiscard]] bool IsHandedOver() const;

    // --- internal steps, public for the game's factory and the tests ---------------------
    void AddToOpenStack(KCWindow* window);
    void UpdateModality();
    [[nodiscard]] static bool CompareLayer(const KCWindow* a, const KCWindow* b);
    void LocaliseTexts(KC_GUI_OBJECT* object) const;

    void SetFallbackCreator(FallbackCreator creator) { m_fallbackCreator = creator; }
    [[nodiscard]] const std::vector<KCWindow*>& GetOpenStack() const { return m_openStack; }
    [[nodiscard]] size_t GetWindowCount() const { return m_registry.size(); }
    // Every created window in creation order, whether handed over or not: the loader thread
    // prepares them through this before FinishLoading, the main thread walks them after it.
    [[nodiscard]] const std::vector<std::unique_ptr<KCWindow>>& GetWindows() const
    {
        return m_registry;
    }
    [[nodiscard]] const std::deque<KCWindow*>& GetQueue() const { return m_queue; }
    [[nodiscard]] bool IsBusy() const { return m_busy; }

    // The observer of "open.<name>", "close.<name>" and "click.<name>.<id>"; without one no
    // report is built.
    KS_CALLBACK_PAIR<void, std::string> reportCallback;
    // Handed to every window the manager creates, to play click sounds.
    KS_CALLBACK_PAIR<void, const std::string&> clickSoundHook;

private:
    template <typename Walk>
    bool RunPass(Walk&& walk);
    void AddDeferredWindows();
    void RemoveFromStack(KCWindow* window);
    void OnWindowClosed(KCWindow* window);
    void Report(const char* prefix, const KCWindow& window, const int32_t* widgetId = nullptr);

    const KCStringTable* m_strings;
    std::vector<KCWindow*> m_openStack;
    std::vector<std::unique_ptr<KCWindow>> m_registry;
    std::deque<KCWindow*> m_queue;
    FallbackCreator m_fallbackCreator;
    bool m_busy = false;
    std::deque<KCWindow*> m_deferredOpens;
    std::atomic<bool> m_handedOver{true};
};

} // namespace KAV
