/*
 * Simulates a desktop, window, input and clock in memory. Scripting calls set the fields and fill
 * the event queue, the platform calls answer from them, and what the engine asked for is written
 * down for the accessors to return. CreateMainWindow has to succeed before CreateRenderDevice will
 * give a device. The clock and the thread priority fields are atomic; the other fields have no
 * lock and belong to one thread.
 */
#include "engine/platform/null/KCNullPlatform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/KeyMap.h"
#include "engine/platform/null/KCNullRenderDevice.h"

namespace KAV {

// The constructing thread becomes the owner, whose sleeps only move the clock. The user folder is
// only a path here; nothing creates it.
KCNullPlatform::KCNullPlatform()
    : m_owner(std::this_thread::get_id()),
      m_userFolder((std::filesystem::temp_directory_path() / "kav-null-user").string())
{}

void KCNullPlatform::SetDesktopSize(int width, int height)
{
    m_desktopWidth = width;
    m_desktopHeight = height;
}

void KCNullPlatform::PushEvent(KS_PLATFORM_EVENT::Kind kind, int code)
{
    KS_PLATFORM_EVENT event;
    event.kind = kind;
    event.code = code;
    m_events.push_back(event);
}

// The position changes at once, not when the event is polled. After two moves in a row, both
// queued events find the second position in GetCursorClientPos.
void KCNullPlatform::MoveCursor(int x, int y)
{
    m_cursorX = x;
    m_cursorY = y;
    PushEvent(KS_PLATFORM_EVENT::MouseMove);
}

// Changes only what IsKeyHeld answers and queues no event; a test that needs one pushes it too.
void KCNullPlatform::SetKeyHeld(int virtualKey, bool held)
{
    if (held)
        m_heldKeys.insert(virtualKey);
    else
        m_heldKeys.erase(virtualKey);
}

void KCNullPlatform::SleepMs(uint32_t ms)
{
    // Other threads return before m_sleeps, which has no lock, and leave the simulated clock
    // alone.
    if (std::this_thread::get_id() != m_owner) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    m_sleeps.push_back(ms);
    // A sleep of 0 is listed as 0 but moves the clock by 1.
    m_timeMs += ms > 0 ? ms : 1;
}

bool KCNullPlatform::RaiseThreadPriority()
{
    ++m_priorityRequests;
    return !m_refusePriority;
}

void KCNullPlatform::MessageBox(const std::string& text, const std::string& caption, unsigned)
{
    m_boxes.push_back({text, caption});
    // The box is recorded in any case and never waits for an answer; the variable only adds a
    // printed copy.
    const char* sink = std::getenv("KAV_MESSAGEBOX");
    if (sink && std::strcmp(sink, "stderr") == 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void KCNullPlatform::ExitProcess(int code)
{
    // _Exit runs no destructors or exit handlers and may leave streams unflushed, so stderr is
    // flushed first.
    std::fflush(stderr);
    std::_Exit(code);
}

void KCNullPlatform::GetDesktopSize(int& width, int& height)
{
    width = m_desktopWidth;
    height = m_desktopHeight;
}

bool KCNullPlatform::CreateMainWindow(const std::string& titleUtf8, int, int)
{
    if (m_failWindow)
        return false;
    m_windowCreated = true;
    m_title.assign(titleUtf8.begin(), titleUtf8.end());
    return true;
}

void KCNullPlatform::PlaceWindow(const KS_WINDOW_PLACEMENT& placement)
{
    m_placement = placement;
    ++m_placements;
}

int KCNullPlatform::ShowCursor(bool show)
{
    // Counts as Win32 does: from 0, one hide gives -1 and the next show gives 0 again.
    m_cursorCounter += show ? 1 : -1;
    return m_cursorCounter;
}

void KCNullPlatform::PushKeyDown(int virtualKey, const std::wstring& text)
{
    KS_PLATFORM_EVENT event;
    event.kind = KS_PLATFORM_EVENT::KeyDown;
    event.code = virtualKey;
    event.textKnown = true;
    // Text after the fifth character is cut off.
    for (size_t i = 0; i < text.size() && i < 5; ++i)
        event.text[i] = text[i];
    m_events.push_back(event);
}

bool KCNullPlatform::PollEvent(KS_PLATFORM_EVENT& event)
{
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}

void KCNullPlatform::GetCursorClientPos(int& x, int& y)
{
    x = m_cursorX;
    y = m_cursorY;
}

bool KCNullPlatform::IsKeyHeld(int virtualKey)
{
    return m_heldKeys.count(virtualKey) != 0;
}

int KCNullPlatform::TranslateKey(int virtualKey, const uint8_t keyState[256], wchar_t out[6])
{
    // The US layout, as the engine's tests expect.
    const char32_t character = CharacterOfVirtualKey(virtualKey & 0xFF, keyState, 0);
    out[0] = static_cast<wchar_t>(character);
    out[1] = 0;
    return character ? 1 : 0;
}

bool KCNullPlatform::OpenWithDefaultProgram(const std::string& path)
{
    m_openedFiles.push_back(path);
    return true;
}

bool KCNullPlatform::SyncToDisk(const std::string& path)
{
    std::error_code error;
    // The error_code form does not throw on a failed check but returns false, so such a path is
    // noted as missing. The path is recorded even when the sync is refused.
    const bool present = std::filesystem::exists(path, error);
    m_syncedPaths.push_back(present ? path : path + " (missing)");
    return !m_refuseSync;
}

std::unique_ptr<KIRenderDevice> KCNullPlatform::CreateRenderDevice()
{
    if (m_failDevice || !m_windowCreated)
        return nullptr;
    auto device = std::make_unique<KCNullRenderDevice>();
    // The caller owns the device; this plain pointer is good only while the caller keeps it.
    m_device = device.get();
    return device;
}

bool KCNullPlatform::LoseDisplay()
{
    if (m_displayLost == nullptr)
        return false;
    m_displayLost();
    return true;
}

void KCNullPlatform::CloseDisplay()
{
    ++m_displayCloses;
    m_windowCreated = false;
}

} // namespace KAV
