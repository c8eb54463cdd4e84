#pragma once
// The platform of the real program: SDL2 for the window, events and message boxes, OpenGL
// for drawing, POSIX for the rest. SDL's video starts on the first call that needs it, so a
// platform can be made (and its clock, folders and stderr message boxes used) without a
// display.

#include "engine/platform/KIPlatform.h"

#include <array>
#include <deque>
#include <thread>

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_WindowEvent;

namespace KAV {

class KCSdlPlatform : public KIPlatform {
public:
    // The thread that makes the platform counts as the main thread (message box owner, the
    // one whose display calls a lost display may interrupt).
    KCSdlPlatform();
    // Memory only: the window and SDL went in CloseDisplay. A platform that lives until the
    // process ends must not call into a display that may be gone by then.
    ~KCSdlPlatform() override = default;
    KCSdlPlatform(const KCSdlPlatform&) = delete;
    KCSdlPlatform& operator=(const KCSdlPlatform&) = delete;

    uint32_t TimeMs() override;
    void SleepMs(uint32_t ms) override;
    // A nicer value for the calling thread only; an unprivileged user is refused.
    bool RaiseThreadPriority() override;

    // Any thread. Owned by the main window only on the main thread. When no box can be shown
    // (no display), the "CAPTION: TEXT" line goes to standard error instead.
    void MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    [[noreturn]] void ExitProcess(int code) override;

    void GetDesktopSize(int& width, int& height) override;
    // False without a display, also when SDL could only start a driver that shows nothing.
    bool CreateMainWindow(const std::string& titleUtf8, int clientWidth, int clientHeight) override;
    bool HasMainWindow() override { return m_window != nullptr; }
    // Windowed: (x, y) is taken as the outer top-left corner; the client area goes below and
    // right of it by the frame the window manager reports (none known: the client starts
    // there). Full screen: the window covers the desktop at its own resolution.
    void PlaceWindow(const KS_WINDOW_PLACEMENT& placement) override;
    void SetWindowTitle(const std::wstring& title) override;
    int ShowCursor(bool show) override;

    bool PollEvent(KS_PLATFORM_EVENT& event) override;
    void GetCursorClientPos(int& x, int& y) override;
    bool IsCapsLockToggled() override;
    bool IsKeyHeld(int virtualKey) override;
    int TranslateKey(int virtualKey, const uint8_t keyState[256], wchar_t out[6]) override;

    std::string UserDataFolder() override;
    bool OpenWithDefaultProgram(const std::string& path) override;
    bool SyncToDisk(const std::string& path) override;

    std::unique_ptr<KIRenderDevice> CreateRenderDevice() override;

    // On X11 a broken display connection saves through the handler and ends the process
    // with kExitDisplayLost; so does a request to end (SIGTERM, SIGINT, SIGHUP) that the
    // game has not answered within KCQuitSignals::kAnswerTimeMs.
    void SetDisplayLostHandler(DisplayLostHandler handler) override;
    // Destroys the window and shuts SDL down; video does not start again after it.
    void CloseDisplay() override;

private:
    bool EnsureVideo();
    [[nodiscard]] bool StartVideo();
    [[nodiscard]] bool PollSdlEvent(SDL_Event& event);
    void Queue(KS_PLATFORM_EVENT::Kind kind, int code = 0);
    void TranslateEvent(const SDL_Event& event);
    void OnKey(const SDL_KeyboardEvent& key, bool down);
    // Pairs the key down with the text SDL typed for it.
    void TakeTypedText(KS_PLATFORM_EVENT& event);
    void OnMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void OnWindowEvent(const SDL_WindowEvent& window);
    // The scancode whose key types the virtual key's character on the current layout.
    int LayoutScancodeOf(int virtualKey);

    enum class VideoState { NotStarted, Ready, Failed, Closed };
    VideoState m_video = VideoState::NotStarted;
    SDL_Window* m_window = nullptr;
    std::thread::id m_mainThread;
    int m_cursorCounter = 0;
    std::deque<KS_PLATFORM_EVENT> m_pending;
    // The virtual key each held key's down was reported with (0: not reported), so its up
    // carries the same code and a key whose down was kept from the game sends no up either.
    std::array<int, 512> m_reportedDown{};
};

} // namespace KAV
