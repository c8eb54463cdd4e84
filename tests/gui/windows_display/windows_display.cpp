// The window manager on the real SDL backend: a base window with two buttons, and a modal
// confirm window that slides in from the top when the first button is clicked. With
// KAV_REPORT=stderr the manager's reports go to standard error for the script that drives
// the program under Xvfb.
//
// Usage: windows_display, run from a folder whose Resources/ holds the game's pictures and
// fonts and the test window list as "test windows_display.xml".

#include <memory>

#include "engine/app/KCEngine.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/WindowReportObserver.h"
#include "engine/platform/KIPlatform.h"
#include "engine/platform/sdl/KCPlatformFactory.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"

using namespace KAV;

namespace {

constexpr const char* kWindowList = "test windows_display.xml";
constexpr int32_t kOpenDialogButton = 1;

KCWindowManager* g_manager = nullptr;

void OnBaseClick(intptr_t, int32_t widgetId)
{
    if (widgetId == kOpenDialogButton)
        (void)g_manager->Open("Dialog");
}

int OnInit(intptr_t)
{
    g_engine->updateCap = 60;
    g_engine->drawCap = 60;
    for (const char* group :
         {"test", "data/share/font", "data/share/main/gui", "data/share/main/windows"})
        (void)g_resources->LoadGroup(group);
    (void)InstallReportObserverFromEnvironment(*g_manager);
    if (!g_manager->LoadWindowList(kWindowList))
        return -1;
    KCWindow* base = g_manager->FindWindow("Base");
    if (!base) {
        GetPlatform()->MessageBox("No window Base", "error", KAV_MB_ICONERROR);
        return -1;
    }
    base->clickCallback.Set(0, &OnBaseClick);
    (void)g_manager->Open("Base", true);
    return 1;
}

int OnUpdate(intptr_t)
{
    g_manager->Update();
    return 0;
}

int OnDraw(intptr_t)
{
    g_manager->Draw();
    return 0;
}

int OnButtonDown(intptr_t code)
{
    (void)g_manager->OnMouseDown(static_cast<int32_t>(code));
    return 0;
}

int OnButtonUp(intptr_t code)
{
    (void)g_manager->OnMouseUp(static_cast<int32_t>(code));
    return 0;
}

int OnMouseMove(intptr_t)
{
    (void)g_manager->OnMouseMove();
    return 0;
}

int OnClose(intptr_t)
{
    g_engine->runFlag = false;
    return 0;
}

} // namespace

int main()
{
    SetPlatform(CreateDefaultPlatform());
    KCEngine::Init();
    auto manager = std::make_unique<KCWindowManager>(nullptr);
    g_manager = manager.get();
    g_hooks.hookInit = KS_CALLBACK::Create(OnInit);
    g_hooks.hookUpdate = KS_CALLBACK::Create(OnUpdate);
    g_hooks.hookDraw = KS_CALLBACK::Create(OnDraw);
    g_hooks.hookButtonDown = KS_CALLBACK::Create(OnButtonDown);
    g_hooks.hookButtonUp = KS_CALLBACK::Create(OnButtonUp);
    g_hooks.hookMouseMove = KS_CALLBACK::Create(OnMouseMove);
    g_hooks.hookClose = KS_CALLBACK::Create(OnClose);
    if (KCEngine::Start("Windows") != 1)
        return 1;
    g_renderer->clearColor = 0xFF2E3440;
    KCEngine::Run();
    manager.reset();
    g_manager = nullptr;
    KCEngine::Shutdown();
    return 0;
}
