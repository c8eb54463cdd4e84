#pragma once
// The one contract between the engine and the operating system. Everything the engine
// needs from the machine goes through KIPlatform; two implementations exist, the SDL2 +
// OpenGL one for the real program and a deterministic null one for unit tests. The
// factory (KCPlatformFactory) is the only place that names them.

#include "engine/core/EngineConstants.h"
#include <cstdint>
#include <memory>
#include <string>

namespace KAV {

class KIRenderDevice;

// Events reach the engine in the form of the Windows messages the engine was written for:
// virtual-key codes for keys, codes 1, 2, 4 for the left, right and middle buttons.
struct KS_PLATFORM_EVENT {
    enum Kind {
        KeyDown,    // code = virtual-key code (auto-repeat included)
        KeyUp,      // code = virtual-key code
        ButtonDown, // code = 1 left, 2 right, 4 middle
        ButtonUp,   // code = 1 left, 2 right, 4 middle
        MouseMove,  // the position is read through GetCursorClientPos
        Activate,   // code = 0 inactive, 1 active, 2 activated by a click, other: minimised
        FocusLost,
        FocusGained,
        CloseRequest, // the window manager's close button
    };
    Kind kind = KeyDown;
    int code = 0;
    // KeyDown only: the characters the system's text input typed with this key (up to 5,
    // zero-terminated), valid when textKnown is set. A backend without text input leaves it
    // clear and the engine translates the key itself (TranslateKey).
    bool textKnown = false;
    wchar_t text[6] = {};
};

// Message box flags (only what the engine shows).
enum : unsigned {
    KAV_MB_OK = 0,
    KAV_MB_ICONWARNING = 0x30,
    KAV_MB_ICONERROR = 0x10,
};

struct KS_WINDOW_PLACEMENT {
    int x = 0, y = 0; // outer position on the desktop
    int clientWidth = kBaseWidth;
    int clientHeight = kBaseHeight;
    bool fullscreen = false; // borderless, topmost, covering (x, y, width, height)
};

class KIPlatform {
public:
    virtual ~KIPlatform() = default;

    // --- clock and sleep -------------------------------------------------------------
    // Milliseconds since some start, unsigned 32-bit, wrapping like timeGetTime.
    virtual uint32_t TimeMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;

    // --- threads -----------------------------------------------------------------------
    // Asks for a raised scheduling priority for the calling thread (the sound and loader
    // threads ask when they start). Best effort: false when the system refused, which the
    // caller ignores; the thread then runs on at its normal priority.
    virtual bool RaiseThreadPriority() = 0;

    // --- message boxes and process -----------------------------------------------------
    // Shows a modal box with an OK button. With KAV_MESSAGEBOX=stderr set, prints one line
    // "CAPTION: TEXT" to standard error and returns at once. Text is UTF-8.
    virtual void MessageBox(const std::string& text, const std::string& caption,
                            unsigned flags) = 0;
    [[noreturn]] virtual void ExitProcess(int code) = 0;

    // --- desktop and window ------------------------------------------------------------
    virtual void GetDesktopSize(int& width, int& height) = 0;
    // Creates the one window (hidden until PlaceWindow). False when no window can be made.
    virtual bool CreateMainWindow(const std::string& titleUtf8, int clientWidth,
                                  int clientHeight) = 0;
    virtual bool HasMainWindow() = 0;
    virtual void PlaceWindow(const KS_WINDOW_PLACEMENT& placement) = 0;
    virtual void SetWindowTitle(const std::wstring& title) = 0;
    // Windows-style show counter: each call adds or subtracts one; the cursor shows while
    // the counter is at least 0. Returns the new counter.
    virtual int ShowCursor(bool show) = 0;

    // --- events and input ----------------------------------------------------------------
    // Takes the next pending event; false when the queue is empty.
    virtual bool PollEvent(KS_PLATFORM_EVENT& event) = 0;
    virtual void GetCursorClientPos(int& x, int& y) = 0;
    virtual bool IsCapsLockToggled() = 0;
    virtual bool IsKeyHeld(int virtualKey) = 0;
    // Translates a virtual key with the given 256-entry key table as keyboard state (the
    // high bit of an entry means held, the low bit of entry 20 means caps lock toggled),
    // as ToUnicode does. Writes up to 5 characters plus a terminator; returns the count.
    virtual int TranslateKey(int virtualKey, const uint8_t keyState[256], wchar_t out[6]) = 0;

    // --- files and folders ---------------------------------------------------------------
    // $XDG_DATA_HOME, else $HOME/.local/share; never empty or "/". No trailing slash.
    virtual std::string UserDataFolder() = 0;
    // Opens the file with its default program (detached); false when it could not start.
    virtual bool OpenWithDefaultProgram(const std::string& path) = 0;
    // Hands a written file's bytes, or a folder's entries after a rename, to the disk
    // (fsync); false when the system refuses.
    virtual bool SyncToDisk(const std::string& path) = 0;

    // --- rendering ---------------------------------------------------------------------
    // The device that draws into the main window; null when none can be made.
    virtual std::unique_ptr<KIRenderDevice> CreateRenderDevice() = 0;

    // --- the display's end ---------------------------------------------------------------
    // Called at most once when the display is lost (its connection broke, or a request to
    // end went unanswered while the main thread waited on it); the process then ends at once
    // with kExitDisplayLost. It runs on the thread that met the loss, while no other thread
    // runs the game: it may write files, but must call nothing of the window, the renderer
    // or the sound, nor wait for a lock another thread may keep. Null: nothing is called.
    using DisplayLostHandler = void (*)();
    virtual void SetDisplayLostHandler(DisplayLostHandler handler) = 0;
    // Closes the window and the connection to the display; the render device must be gone.
    // The engine's shutdown calls it, so that what is left when the process exits is memory
    // alone: nothing at exit talks to a display that may be gone by then.
    virtual void CloseDisplay() = 0;
};

// The platform the engine runs on. Set once by the factory (or by a test).
KIPlatform* GetPlatform();
void SetPlatform(KIPlatform* platform);

// The calling thread asks the platform for a raised priority; a refusal, or no platform, is
// not an error.
void RaiseThreadPriorityBestEffort();

} // namespace KAV
