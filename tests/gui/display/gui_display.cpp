// The widgets on the real SDL backend: shows the GUI tree of a test description (a button,
// a check box, a simple slider and a line box) and, when the window is closed, prints the
// widgets' state to standard output for the script that drives it under Xvfb.
//
// Usage: gui_display, run from a folder whose Resources/ holds the game's pictures and fonts
// and the description as "test gui_display.xml".

#include <cstdio>
#include <memory>

#include "engine/app/KCEngine.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KC_GUI_CHECKBOX5.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/platform/KIPlatform.h"
#include "engine/platform/sdl/KCPlatformFactory.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"

using namespace KAV;

namespace {

constexpr const char* kDescription = "test gui_display.xml";
constexpr int kCheckBoxId = 2;
constexpr int kSliderId = 3;
constexpr int kLineBoxId = 4;

KC_GUI_ROOT* g_gui = nullptr;

int OnInit(intptr_t)
{
    g_engine->updateCap = 60;
    g_engine->drawCap = 60;
    for (const char* group : {"test", "data/share/font", "data/share/main/gui"})
        (void)g_resources->LoadGroup(group);
    pugi::xml_document* description = g_resources->GetXmlByName(kDescription);
    if (!description) {
        GetPlatform()->MessageBox(std::string("No description ") + kDescription, "error",
                                  KAV_MB_ICONERROR);
        return -1;
    }
    g_gui->BuildFromXml(description->document_element().child("GUI"));
    (void)g_resources->ReleaseXml(description);
    g_gui->AcquireResources();
    g_gui->RebuildLayers();
    return 1;
}

int OnUpdate(intptr_t)
{
    g_gui->lastEvent = g_gui->Node().DispatchUpdate();
    return 0;
}

int OnDraw(intptr_t)
{
    g_gui->Draw();
    return 0;
}

int OnButtonDown(intptr_t)
{
    g_gui->lastEvent = g_gui->Node().DispatchMouseDown();
    return 0;
}

int OnButtonUp(intptr_t)
{
    g_gui->lastEvent = g_gui->Node().DispatchMouseUp();
    return 0;
}

int OnMouseMove(intptr_t)
{
    g_gui->lastEvent = g_gui->Node().DispatchMouseMove();
    return 0;
}

template <class T>
T* Find(int id)
{
    return dynamic_cast<T*>(g_gui->Node().FindChild(id));
}

// The state goes out once, when the window manager asks the program to close.
int OnClose(intptr_t)
{
    const auto* box = Find<KC_GUI_CHECKBOX5>(kCheckBoxId);
    const auto* slider = Find<KC_GUI_SIMPLE_SLIDER>(kSliderId);
    const auto* line = Find<KC_GUI_LINEBOX>(kLineBoxId);
    std::printf("checked=%d\n", box && box->IsChecked() ? 1 : 0);
    std::printf("slider=%.3f\n", slider ? static_cast<double>(slider->Value()) : -1.0);
    std::printf("text=%s\n", line ? WideToUtf8(line->GetText()).c_str() : "");
    std::fflush(stdout);
    g_engine->runFlag = false;
    return 0;
}

} // namespace

int main()
{
    SetPlatform(CreateDefaultPlatform());
    KCEngine::Init();
    auto gui = std::make_unique<KC_GUI_ROOT>();
    g_gui = gui.get();
    g_hooks.hookInit = KS_CALLBACK::Create(OnInit);
    g_hooks.hookUpdate = KS_CALLBACK::Create(OnUpdate);
    g_hooks.hookDraw = KS_CALLBACK::Create(OnDraw);
    g_hooks.hookButtonDown = KS_CALLBACK::Create(OnButtonDown);
    g_hooks.hookButtonUp = KS_CALLBACK::Create(OnButtonUp);
    g_hooks.hookMouseMove = KS_CALLBACK::Create(OnMouseMove);
    g_hooks.hookClose = KS_CALLBACK::Create(OnClose);
    if (KCEngine::Start("Widgets") != 1)
        return 1;
    g_renderer->clearColor = 0xFF2E3440;
    KCEngine::Run();
    gui->ReleaseResources();
    gui.reset();
    g_gui = nullptr;
    KCEngine::Shutdown();
    return 0;
}
