/*
 * Keeps the window's logical size and mode, and turns platform events into input state and hooks.
 * SetMode stores the mode, places the window once it exists and then refreshes the letterbox
 * values, which ToLogical uses to convert cursor positions. PumpMessages drains the event queue:
 * with an input object, keys, buttons and mouse moves update it, and what remains goes to
 * WindowProc. The desktop size shared by these steps is read in the constructor, so a window
 * object must exist before a mode is set.
 */
#include "engine/window/KCMainWindow.h"

#include "engine/core/KS_CALLBACK.h"
#include "engine/window/KCInputState.h"
#include "engine/platform/KIPlatform.h"

namespace KAV {

KCMainWindow* g_mainWindow = nullptr;
int g_desktopWidth = 0;
int g_desktopHeight = 0;

KCMainWindow::KCMainWindow()
{
    GetPlatform()->GetDesktopSize(g_desktopWidth, g_desktopHeight);
}

int KCMainWindow::Create(const std::string& title)
{
    created = GetPlatform()->CreateMainWindow(title, width, height);
    if (created) {
        ApplyStyle();
        // Passes the stored fields back in, so a mode chosen before creation takes effect now that
        // the window can be placed.
        SetMode(width, height, fullscreen, letterbox);
    }
    return 1;
}

void KCMainWindow::ApplyStyle()
{
    // The platform window is made with a caption, a close button and a minimise button and
    // without a sizing border, which is what the default options ask for.
}

void KCMainWindow::SetMode(int newWidth, int newHeight, bool newFullscreen, bool newLetterbox)
{
    width = newWidth;
    height = newHeight;
    fullscreen = newFullscreen;
    letterbox = newLetterbox;

    KS_WINDOW_PLACEMENT placement;
    placement.clientWidth = width;
    placement.clientHeight = height;
    placement.fullscreen = fullscreen;
    if (!fullscreen) {
        ApplyStyle();
        // Centres the client area: a 1024 by 768 window on a 1920 by 1080 desktop goes to 448,
        // 156.
        placement.x = g_desktopWidth / 2 - width / 2;
        placement.y = g_desktopHeight / 2 - height / 2;
    }
    if (created)
        GetPlatform()->PlaceWindow(placement);
    UpdateLetterbox();
}

void KCMainWindow::UpdateLetterbox()
{
    if (!fullscreen)
        return;
    if (width == g_desktopWidth && height == g_desktopHeight) {
        letterboxScale = 1.0f;
        letterboxOffsetX = letterboxOffsetY = 0.0f;
        return;
    }
    const float scaleX = static_cast<float>(g_desktopWidth) / static_cast<float>(width);
    const float scaleY = static_cast<float>(g_desktopHeight) / static_cast<float>(height);
    // The smaller ratio lets the whole picture fit without distortion. For 1024 by 768 on 1920 by
    // 1080 the ratios are 1.875 and 1.40625, so the scale is 1.40625 and the offsets are 240 and
    // 0.
    letterboxScale = scaleX < scaleY ? scaleX : scaleY;
    letterboxOffsetX =
        (static_cast<float>(g_desktopWidth) - static_cast<float>(width) * letterboxScale) * 0.5f;
    letterboxOffsetY =
        (static_cast<float>(g_desktopHeight) - static_cast<float>(height) * letterboxScale) * 0.5f;
}

void KCMainWindow::ToLogical(int& x, int& y) const
{
    if (!fullscreen || !letterbox)
        return;
    // With scale 1.40625 and offset 240, a cursor at 960 becomes 512. Positions over the bars are
    // not clamped, so 100 becomes -99.
    x = static_cast<int>((static_cast<float>(x) - letterboxOffsetX) / letterboxScale);
    y = static_cast<int>((static_cast<float>(y) - letterboxOffsetY) / letterboxScale);
}

void WindowProc(const KS_PLATFORM_EVENT& event)
{
    switch (event.kind) {
    case KS_PLATFORM_EVENT::Activate:
        if (event.code == 0)
            KS_CALLBACK::Invoke(g_hooks.hookFocusLost);
        else if (event.code == 1 || event.code == 2)
            KS_CALLBACK::Invoke(g_hooks.hookFocusGained);
        break;
    case KS_PLATFORM_EVENT::FocusLost:
        KS_CALLBACK::Invoke(g_hooks.hookFocusLost);
        break;
    case KS_PLATFORM_EVENT::FocusGained:
        KS_CALLBACK::Invoke(g_hooks.hookFocusGained);
        break;
    case KS_PLATFORM_EVENT::CloseRequest:
        KS_CALLBACK::Invoke(g_hooks.hookClose);
        break;
    default:
        break;
    }
}

namespace {

void OnMouseMove(KCInputState& input)
{
    int x = 0;
    int y = 0;
    GetPlatform()->GetCursorClientPos(x, y);
    if (g_mainWindow)
        g_mainWindow->ToLogical(x, y);
    // The old position must be saved before it is overwritten, and the hook runs last so that it
    // sees both.
    input.previousMouseX = input.mouseX;
    input.previousMouseY = input.mouseY;
    input.mouseX = x;
    input.mouseY = y;
    KS_CALLBACK::Invoke(g_hooks.hookMouseMove);
}

void HandleInputEvent(KCInputState& input, const KS_PLATFORM_EVENT& event)
{
    KIPlatform& platform = *GetPlatform();
    switch (event.kind) {
    case KS_PLATFORM_EVENT::KeyDown: {
        const bool caps = platform.IsCapsLockToggled() || platform.IsKeyHeld(VK_CAPS_TOGGLE);
        const bool shift = platform.IsKeyHeld(16);
        // Shift inverts caps lock, so the slot holds 1 when exactly one of them is active. It is
        // set before OnKeyDown runs.
        input.keys[VK_CAPS_TOGGLE] = caps != shift ? 1 : 0;
        input.OnKeyDown(event.code, event.textKnown ? event.text : nullptr);
        break;
    }
    case KS_PLATFORM_EVENT::KeyUp:
    case KS_PLATFORM_EVENT::ButtonUp:
        input.OnKeyUp(event.code);
        break;
    case KS_PLATFORM_EVENT::ButtonDown:
        input.OnKeyDown(event.code);
        break;
    case KS_PLATFORM_EVENT::MouseMove:
        OnMouseMove(input);
        break;
    default:
        WindowProc(event);
        break;
    }
}

} // namespace

int PumpMessages()
{
    KS_PLATFORM_EVENT event;
    while (GetPlatform()->PollEvent(event)) {
        if (g_input)
            HandleInputEvent(*g_input, event);
        else
            WindowProc(event);
    }
    return 0;
}

} // namespace KAV
