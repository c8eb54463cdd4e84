#include "engine/platform/sdl/KCSdlPlatform.h"

#include "engine/core/EngineConstants.h"

#include "engine/core/Utf8.h"
#include "engine/platform/DiskSync.h"
#include "engine/platform/KIRenderDevice.h"
#include "engine/platform/sdl/KCDisplayLoss.h"
#include "engine/platform/sdl/KCGlRenderDevice.h"
#include "engine/platform/sdl/KCQuitSignals.h"
#include "engine/platform/sdl/SdlKeyPositions.h"
#include "engine/platform/KeyMap.h"
#include "engine/platform/sdl/UserDataFolder.h"
#include "engine/platform/sdl/VideoDriverChoice.h"
#include "engine/platform/sdl/X11DisplayWatch.h"

#include <SDL2/SDL.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace KAV {

namespace {

enum : int { kVkMenu = 18, kVkF4 = 115, kVkF10 = 121 };

static_assert(SDL_NUM_SCANCODES <= 512, "m_reportedDown holds one entry per scancode");

void WriteMessageLine(const std::string& caption, const std::string& text)
{
    const std::string line = caption + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

Uint32 SdlMessageBoxFlag(unsigned flags)
{
    switch (flags & 0xF0) {
    case KAV_MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case KAV_MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

// The character SDL's keymap puts on a key, when it is one a key can type.
char32_t PrintableKeycode(SDL_Keycode keycode)
{
    if ((keycode & SDLK_SCANCODE_MASK) != 0 || keycode < 0x20 || keycode == 0x7F)
        return 0;
    return static_cast<char32_t>(keycode);
}

bool IsLetterKey(int virtualKey)
{
    return virtualKey >= 'A' && virtualKey <= 'Z';
}

// The child of xdg-open is reaped by a small thread so no zombie stays behind.
void ReapInBackground(pid_t child)
{
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread: the child stays a zombie until this process ends, which is harmless.
    }
}

} // namespace

// --- lifetime -------------------------------------------------------------------------------

KCSdlPlatform::KCSdlPlatform() : m_mainThread(std::this_thread::get_id())
{
    KCDisplayLoss::SetMainThread(m_mainThread);
}

void KCSdlPlatform::CloseDisplay()
{
    if (m_window != nullptr)
        SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_video == VideoState::Ready)
        SDL_Quit();
    m_video = VideoState::Closed;
}

void KCSdlPlatform::SetDisplayLostHandler(DisplayLostHandler handler)
{
    KCDisplayLoss::SetHandler(handler);
}

bool KCSdlPlatform::EnsureVideo()
{
    if (m_video == VideoState::NotStarted) {
        // Closing the one window is a close request the game answers itself, not a quit.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // A click that activates the window is also a click, as on Windows.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // SDL's own handlers only queue a quit, which a game that waits on a dead display
        // never reads; ours also end such a game.
        if (KCQuitSignals::Install())
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_video = StartVideo() ? VideoState::Ready : VideoState::Failed;
    }
    return m_video == VideoState::Ready;
}

// Video on a driver that shows its window. Without a display SDL starts one of its invisible
// drivers instead; those are only for whoever asks for them by SDL_VIDEODRIVER. Either way
// the window and the render device are then not made, and the engine's start-up fails.
bool KCSdlPlatform::StartVideo()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        WriteMessageLine("error", NoDisplayMessage(SDL_GetError()));
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver != nullptr ? driver : "";
    if (IsVideoDriverAccepted(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        return true;
    SDL_Quit();
    WriteMessageLine("error", NoDisplayMessage("SDL found only its \"" + driverName +
                                               "\" video driver, which shows nothing"));
    return false;
}

// --- clock, message boxes, process ----------------------------------------------------------

uint32_t KCSdlPlatform::TimeMs()
{
    return SDL_GetTicks();
}

void KCSdlPlatform::SleepMs(uint32_t ms)
{
    SDL_Delay(ms);
}

bool KCSdlPlatform::RaiseThreadPriority()
{
    // On Linux a nice value belongs to a thread, so this raises the caller alone. A direct
    // call rather than SDL's, whose fallback is a D-Bus request a thread should not wait on.
    constexpr int kRaisedNice = -10;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    return setpriority(PRIO_PROCESS, thread, kRaisedNice) == 0;
}

void KCSdlPlatform::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    const char* mode = std::getenv("KAV_MESSAGEBOX");
    if ((mode != nullptr && std::strcmp(mode, "stderr") == 0) || KCDisplayLoss::IsEnding()) {
        WriteMessageLine(caption, text);
        return;
    }
    SDL_Window* owner = std::this_thread::get_id() == m_mainThread ? m_window : nullptr;
    if (SDL_ShowSimpleMessageBox(SdlMessageBoxFlag(flags), caption.c_str(), text.c_str(), owner) !=
        0) {
        // Without a display the message must still reach someone.
        WriteMessageLine(caption, text);
    }
}

void KCSdlPlatform::ExitProcess(int code)
{
    std::_Exit(code);
}

// --- desktop and window ---------------------------------------------------------------------

void KCSdlPlatform::GetDesktopSize(int& width, int& height)
{
    SDL_DisplayMode mode{};
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        width = mode.w;
        height = mode.h;
        return;
    }
    width = kBaseWidth;
    height = kBaseHeight;
}

bool KCSdlPlatform::CreateMainWindow(const std::string& titleUtf8, int clientWidth,
                                     int clientHeight)
{
    if (m_window != nullptr)
        return true;
    if (!EnsureVideo())
        return false;

    // The pixel format is fixed when the window is made, so the GL wishes go in first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // Not resizable, which also means it cannot be maximised; hidden until placed.
    auto makeWindow = [&] {
        return SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                std::max(clientWidth, 1), std::max(clientHeight, 1),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    };
    m_window = makeWindow();
    if (m_window == nullptr) {
        // Some X servers offer no 24/8 depth-stencil format; the 2D drawing needs neither.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        m_window = makeWindow();
    }
    if (m_window == nullptr) {
        SDL_Log("No window: %s", SDL_GetError());
        return false;
    }
    (void)WatchX11Display(m_window);
    // Typed characters come from SDL's text input, each paired with the key down it follows.
    SDL_StartTextInput();
    SDL_ShowCursor(m_cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void KCSdlPlatform::PlaceWindow(const KS_WINDOW_PLACEMENT& placement)
{
    if (m_window == nullptr)
        return;
    if (placement.fullscreen) {
        // Without a window manager (a bare X server) nobody acts on the full-screen request,
        // so the window is also made to cover the desktop by hand.
        SDL_Rect desktop{};
        if (SDL_GetDisplayBounds(0, &desktop) == 0) {
            SDL_SetWindowPosition(m_window, desktop.x, desktop.y);
            SDL_SetWindowSize(m_window, desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowWindow(m_window);
        SDL_RaiseWindow(m_window);
        return;
    }
    SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowSize(m_window, std::max(placement.clientWidth, 1),
                      std::max(placement.clientHeight, 1));
    // The frame is known only once the window is mapped, so show first, then move.
    SDL_ShowWindow(m_window);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
        top = left = 0;
    SDL_SetWindowPosition(m_window, placement.x + left, placement.y + top);
}

void KCSdlPlatform::SetWindowTitle(const std::wstring& title)
{
    if (m_window != nullptr)
        SDL_SetWindowTitle(m_window, WideToUtf8(title).c_str());
}

int KCSdlPlatform::ShowCursor(bool show)
{
    m_cursorCounter += show ? 1 : -1;
    if (m_video == VideoState::Ready)
        SDL_ShowCursor(m_cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return m_cursorCounter;
}

// --- events ---------------------------------------------------------------------------------

bool KCSdlPlatform::PollSdlEvent(SDL_Event& event)
{
    const KCDisplayLoss::Call waiting("the event pump");
    return SDL_PollEvent(&event) != 0;
}

void KCSdlPlatform::Queue(KS_PLATFORM_EVENT::Kind kind, int code)
{
    KS_PLATFORM_EVENT event;
    event.kind = kind;
    event.code = code;
    m_pending.push_back(event);
}

bool KCSdlPlatform::PollEvent(KS_PLATFORM_EVENT& event)
{
    if (KCQuitSignals::TakeRequest())
        Queue(KS_PLATFORM_EVENT::CloseRequest);
    // One SDL event can stand for two Windows messages (activation, then focus).
    while (m_pending.empty()) {
        if (m_video != VideoState::Ready)
            return false;
        SDL_Event sdlEvent;
        if (!PollSdlEvent(sdlEvent))
            return false;
        TranslateEvent(sdlEvent);
    }
    event = m_pending.front();
    m_pending.pop_front();
    return true;
}

void KCSdlPlatform::TranslateEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        OnKey(event.key, true);
        break;
    case SDL_KEYUP:
        OnKey(event.key, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        OnMouseButton(event.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event.button, false);
        break;
    case SDL_MOUSEMOTION:
        Queue(KS_PLATFORM_EVENT::MouseMove);
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
    // What SDL still queues when the system asks the program to quit; the signals come
    // through KCQuitSignals.
    case SDL_QUIT:
        Queue(KS_PLATFORM_EVENT::CloseRequest);
        break;
    default:
        break;
    }
}

// Windows sends Alt, F10 and anything typed with Alt held as system keys, which the game
// never sees; Alt+F4 is the system's close request.
void KCSdlPlatform::OnKey(const SDL_KeyboardEvent& key, bool down)
{
    const int scancode = key.keysym.scancode;
    if (scancode < 0 || scancode >= static_cast<int>(m_reportedDown.size()))
        return;
    if (!down) {
        const int reported = m_reportedDown[scancode];
        m_reportedDown[scancode] = 0;
        if (reported != 0)
            Queue(KS_PLATFORM_EVENT::KeyUp, reported);
        return;
    }
    const bool numLock = (key.keysym.mod & KMOD_NUM) != 0;
    // A keycode that is a character is what the layout puts on the key.
    const SDL_Keycode keycode = key.keysym.sym;
    const char32_t layoutCharacter =
        (keycode & SDLK_SCANCODE_MASK) == 0 && keycode > 0 ? static_cast<char32_t>(keycode) : 0;
    const int virtualKey =
        VirtualKeyFromKeyPosition(KeyPositionFromSdlScancode(scancode), layoutCharacter, numLock);
    if (virtualKey == 0)
        return;
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    if (virtualKey == kVkMenu || virtualKey == kVkF10 || altHeld) {
        if (altHeld && virtualKey == kVkF4 && key.repeat == 0)
            Queue(KS_PLATFORM_EVENT::CloseRequest);
        return;
    }
    // A repeat is a key down again, as Windows' auto-repeat is.
    m_reportedDown[scancode] = virtualKey;
    KS_PLATFORM_EVENT event;
    event.kind = KS_PLATFORM_EVENT::KeyDown;
    event.code = virtualKey;
    TakeTypedText(event);
    m_pending.push_back(event);
}

// SDL posts the text a key typed right after the key's own event, in the same pump, so the
// event at the head of the queue (when it is text) belongs to this key. Layout, shift, caps
// lock and dead keys are the system's business then. Text that follows no key (an input
// method's commit) is dropped by TranslateEvent.
void KCSdlPlatform::TakeTypedText(KS_PLATFORM_EVENT& event)
{
    event.textKnown = true;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
        next.type != SDL_TEXTINPUT)
        return;
    if (SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) != 1)
        return;
    const std::wstring text = Utf8ToWide(next.text.text);
    const size_t count = std::min<size_t>(text.size(), 5);
    for (size_t i = 0; i < count; ++i)
        event.text[i] = text[i];
    event.text[count] = 0;
}

void KCSdlPlatform::OnMouseButton(const SDL_MouseButtonEvent& button, bool down)
{
    int code = 0;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        code = 1;
        break;
    case SDL_BUTTON_RIGHT:
        code = 2;
        break;
    case SDL_BUTTON_MIDDLE:
        code = 4;
        break;
    default:
        return;
    }
    Queue(down ? KS_PLATFORM_EVENT::ButtonDown : KS_PLATFORM_EVENT::ButtonUp, code);
}

void KCSdlPlatform::OnWindowEvent(const SDL_WindowEvent& window)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Queue(KS_PLATFORM_EVENT::Activate, 1);
        Queue(KS_PLATFORM_EVENT::FocusGained);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Queue(KS_PLATFORM_EVENT::Activate, 0);
        Queue(KS_PLATFORM_EVENT::FocusLost);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Queue(KS_PLATFORM_EVENT::Activate, 3);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Queue(KS_PLATFORM_EVENT::CloseRequest);
        break;
    default:
        break;
    }
}

// --- input state ----------------------------------------------------------------------------

void KCSdlPlatform::GetCursorClientPos(int& x, int& y)
{
    x = 0;
    y = 0;
    if (m_video == VideoState::Ready)
        SDL_GetMouseState(&x, &y);
}

bool KCSdlPlatform::IsCapsLockToggled()
{
    return m_video == VideoState::Ready && (SDL_GetModState() & KMOD_CAPS) != 0;
}

int KCSdlPlatform::LayoutScancodeOf(int virtualKey)
{
    if (IsLetterKey(virtualKey)) {
        const SDL_Scancode byLayout =
            SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(virtualKey - 'A' + SDLK_a));
        if (byLayout != SDL_SCANCODE_UNKNOWN)
            return byLayout;
    }
    const KS_KEY_POSITION_SET byPosition = KeyPositionsOfVirtualKey(virtualKey);
    return byPosition.count > 0 ? SdlScancodeFromKeyPosition(byPosition.positions[0])
                                : SDL_SCANCODE_UNKNOWN;
}

bool KCSdlPlatform::IsKeyHeld(int virtualKey)
{
    if (m_video != VideoState::Ready)
        return false;
    switch (virtualKey) {
    case 1:
        return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    case 2:
        return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0;
    case 4:
        return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_MMASK) != 0;
    default:
        break;
    }
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    auto held = [&](int scancode) { return scancode > 0 && scancode < keyCount && keys[scancode]; };
    if (IsLetterKey(virtualKey))
        return held(LayoutScancodeOf(virtualKey));
    const KS_KEY_POSITION_SET positions = KeyPositionsOfVirtualKey(virtualKey);
    for (int i = 0; i < positions.count; ++i) {
        if (held(SdlScancodeFromKeyPosition(positions.positions[i])))
            return true;
    }
    return false;
}

int KCSdlPlatform::TranslateKey(int virtualKey, const uint8_t keyState[256], wchar_t out[6])
{
    char32_t layoutCharacter = 0;
    if (m_video == VideoState::Ready) {
        const int scancode = LayoutScancodeOf(virtualKey);
        if (scancode != SDL_SCANCODE_UNKNOWN)
            layoutCharacter =
                PrintableKeycode(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
    }
    const char32_t character = CharacterOfVirtualKey(virtualKey, keyState, layoutCharacter);
    out[0] = static_cast<wchar_t>(character);
    out[1] = 0;
    return character != 0 ? 1 : 0;
}

// --- files ----------------------------------------------------------------------------------

std::string KCSdlPlatform::UserDataFolder()
{
    return ChooseUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                TempUserDataFolder());
}

bool KCSdlPlatform::SyncToDisk(const std::string& path)
{
    return SyncPathToDisk(path);
}

bool KCSdlPlatform::OpenWithDefaultProgram(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error) || error)
        return false;
    // Absolute, so a name starting with '-' cannot pass for an option of xdg-open.
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (error)
        return false;

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    // Its own session, so it does not die with our terminal; a clean signal state, since
    // blocked or ignored signals would otherwise pass on to the viewer it starts.
    sigset_t noSignals;
    sigset_t defaults;
    sigemptyset(&noSignals);
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    char program[] = "xdg-open";
    std::string argument = absolute;
    char* arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        return false;
    ReapInBackground(child);
    return true;
}

// --- rendering ------------------------------------------------------------------------------

std::unique_ptr<KIRenderDevice> KCSdlPlatform::CreateRenderDevice()
{
    if (m_window == nullptr)
        return nullptr;
    return KCGlRenderDevice::Create(m_window);
}

} // namespace KAV
