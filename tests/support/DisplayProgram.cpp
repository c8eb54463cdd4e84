#include "tests/support/DisplayProgram.h"

#include "engine/app/KCEngine.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/platform/KIPlatform.h"
#include "engine/platform/sdl/KCPlatformFactory.h"
#include "engine/render/KCRenderer.h"

namespace KAV {
namespace {

DisplayProgram* g_program = nullptr;
const wchar_t* g_title = L"";
uint32_t g_clearColor = 0;

// The hook for one call of the program, with the button code where it takes one.
template <auto Call>
int Forward(intptr_t code)
{
    if constexpr (requires { (g_program->*Call)(); })
        (g_program->*Call)();
    else
        (g_program->*Call)(static_cast<int32_t>(code));
    return 1;
}

int Entry(intptr_t)
{
    KCEngine::Instance();
    delete g_hooks.hookClose; // the default one, which would end the process at once
    g_hooks.hookInit =
        KS_CALLBACK::Create([](intptr_t) { return g_program->Init() ? 1 : kResultStartFailed; });
    g_hooks.hookUpdate = KS_CALLBACK::Create(Forward<&DisplayProgram::Update>);
    g_hooks.hookDraw = KS_CALLBACK::Create(Forward<&DisplayProgram::Frame>);
    g_hooks.hookButtonDown = KS_CALLBACK::Create(Forward<&DisplayProgram::ButtonDown>);
    g_hooks.hookButtonUp = KS_CALLBACK::Create(Forward<&DisplayProgram::ButtonUp>);
    g_hooks.hookMouseMove = KS_CALLBACK::Create(Forward<&DisplayProgram::MouseMove>);
    g_hooks.hookClose = KS_CALLBACK::Create([](intptr_t) {
        g_engine->runFlag = false;
        return 1;
    });
    g_hooks.hookEnd = KS_CALLBACK::Create(Forward<&DisplayProgram::End>);
    if (KCEngine::Start("") < 0)
        return kResultStartFailed;
    // As the game runs: both caps at 60, and a slow frame counts as 1/30 s at most, so an
    // animation on a loaded machine slows down instead of jumping to its end.
    g_engine->updateCap = 60;
    g_engine->drawCap = 60;
    g_frameTimer->largestStep = 1.0f / 30.0f;
    g_renderer->clearColor = g_clearColor;
    GetPlatform()->SetWindowTitle(g_title);
    KCEngine::Run();
    KCEngine::Shutdown();
    return 1;
}

} // namespace

bool RunDisplayProgram(DisplayProgram& program, const wchar_t* title, uint32_t clearColor,
                       char** argv)
{
    g_program = &program;
    g_title = title;
    g_clearColor = clearColor;
    SetPlatform(CreateDefaultPlatform());
    KCEngine::InstallDefaultHooks(Entry);
    return KCEngine::Main(1, argv) == 1;
}

} // namespace KAV
