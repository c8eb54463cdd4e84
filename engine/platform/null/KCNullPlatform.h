#pragma once
// The deterministic platform of the unit tests: a fixed desktop, scripted events, a clock
// that moves only when told (or when the main thread sleeps), and a recording device.

#include <atomic>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/KIPlatform.h"

namespace KAV {

class KCNullRenderDevice;

class KCNullPlatform : public KIPlatform {
public:
    struct ShownBox {
        std::string text;
        std::string caption;
    };

    KCNullPlatform();

    // --- scripting ---------------------------------------------------------------------
    void SetTime(uint32_t ms) { m_timeMs = ms; }
    void AdvanceTime(uint32_t ms) { m_timeMs += ms; }
    void SetDesktopSize(int width, int height);
    void PushEvent(KS_PLATFORM_EVENT::Kind kind, int code = 0);
    // A key down paired with the text the system typed for it (empty: the key typed none).
    void PushKeyDown(int virtualKey, const std::wstring& text);
    // Moves the cursor (client pixels) and queues a mouse-move event.
    void MoveCursor(int x, int y);
    void SetKeyHeld(int virtualKey, bool held);
    void SetCapsLock(bool toggled) { m_capsLock = toggled; }
    void FailWindow(bool fail) { m_failWindow = fail; }
    void FailDevice(bool fail) { m_failDevice = fail; }
    void SetUserDataFolder(const std::string& folder) { m_userFolder = folder; }
    // Makes RaiseThreadPriority refuse, as an unprivileged user's system does.
    void RefuseThreadPriority(bool refuse) { m_refusePriority = refuse; }
    // The display goes away: calls the handler that was set, as the real platform does
    // before it ends the process (this one lives on). False when none was set.
    bool LoseDisplay();

    // --- what happened -----------------------------------------------------------------
    const std::vector<ShownBox>& Boxes() const { return m_boxes; }
    const std::vector<uint32_t>& Sleeps() const { return m_sleeps; }
    bool WindowCreated() const { return m_windowCreated; }
    // How many threads asked for a raised priority (granted or not).
    int PriorityRequests() const { return m_priorityRequests.load(); }
    const KS_WINDOW_PLACEMENT& Placement() const { return m_placement; }
    int Placements() const { return m_placements; }
    const std::wstring& Title() const { return m_title; }
    int CursorCounter() const { return m_cursorCounter; }
    const std::vector<std::string>& OpenedFiles() const { return m_openedFiles; }
    const std::vector<std::string>& SyncedPaths() const { return m_syncedPaths; }
    void ForgetSyncedPaths() { m_syncedPaths.clear(); }
    void SetRefuseSync(bool refuse) { m_refuseSync = refuse; }
    int DisplayCloses() const { return m_displayCloses; }
    // The device made by the last CreateRenderDevice; owned by the renderer.
    KCNullRenderDevice* Device() const { return m_device; }

    // --- KIPlatform ----------------------------------------------------------------------
    uint32_t TimeMs() override { return m_timeMs; }
    // On the thread that made the platform the clock moves by the time slept (at least one
    // millisecond, so a loop that sleeps 0 still advances); other threads really sleep.
    void SleepMs(uint32_t ms) override;
    // Any thread: counts the request and grants it unless told to refuse.
    bool RaiseThreadPriority() override;
    void MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    [[noreturn]] void ExitProcess(int code) override;
    void GetDesktopSize(int& width, int& height) override;
    bool CreateMainWindow(const std::string& titleUtf8, int clientWidth, int clientHeight) override;
    bool HasMainWindow() override { return m_windowCreated; }
    void PlaceWindow(const KS_WINDOW_PLACEMENT& placement) override;
    void SetWindowTitle(const std::wstring& title) override { m_title = title; }
    int ShowCursor(bool show) override;
    bool PollEvent(KS_PLATFORM_EVENT& event) override;
    void GetCursorClientPos(int& x, int& y) override;
    bool IsCapsLockToggled() override { return m_capsLock; }
    bool IsKeyHeld(int virtualKey) override;
    int TranslateKey(int virtualKey, const uint8_t keyState[256], wchar_t out[6]) override;
    std::string UserDataFolder() override { return m_userFolder; }
    bool OpenWithDefaultProgram(const std::string& path) override;
    // Writes the path down (with " (missing)" when nothing is there) instead of syncing;
    // refuses when told to.
    bool SyncToDisk(const std::string& path) override;
    std::unique_ptr<KIRenderDevice> CreateRenderDevice() override;
    void SetDisplayLostHandler(DisplayLostHandler handler) override { m_displayLost = handler; }
    // Counts the close and takes the window away; a later CreateMainWindow makes it again.
    void CloseDisplay() override;

private:
    std::thread::id m_owner;
    std::atomic<uint32_t> m_timeMs{0};
    std::atomic<int> m_priorityRequests{0};
    std::atomic<bool> m_refusePriority{false};
    int m_desktopWidth = 1280;
    int m_desktopHeight = 1024;
    std::deque<KS_PLATFORM_EVENT> m_events;
    int m_cursorX = 0;
    int m_cursorY = 0;
    std::set<int> m_heldKeys;
    bool m_capsLock = false;
    bool m_failWindow = false;
    bool m_failDevice = false;
    bool m_windowCreated = false;
    KS_WINDOW_PLACEMENT m_placement;
    int m_placements = 0;
    std::wstring m_title;
    int m_cursorCounter = 0;
    std::string m_userFolder;
    std::vector<ShownBox> m_boxes;
    std::vector<uint32_t> m_sleeps;
    std::vector<std::string> m_openedFiles;
    std::vector<std::string> m_syncedPaths;
    bool m_refuseSync = false;
    KCNullRenderDevice* m_device = nullptr;
    DisplayLostHandler m_displayLost = nullptr;
    int m_displayCloses = 0;
};

} // namespace KAV
