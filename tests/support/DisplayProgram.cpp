#include "tests/support/DisplayProgram.h"

#include "engine/app/KCEngine.h"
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

void Install(KS_CALLBACK*& slot, KS_CALLBACK::Function function)
{
    delete slot; // the engine's default close hook, which would end the process at once
    slot = KS_CALLBACK::Create(function);
}

int Entry(intptr_t)
{
    KCEngine::Instance();
    Install(g_hooks.hookInit, [](intptr_t) { return g_program->Init() ? 1 : kResultStartFailed; });
    Install(g_hooks.hookUpdate, Forward<&DisplayProgram::Update>);
    Install(g_hooks.hookDraw, Forward<&DisplayProgram::Frame>);
    Install(g_hooks.hookButtonDown, Forward<&DisplayProgram::ButtonDown>);
    Install(g_hooks.hookButtonUp, Forward<&DisplayProgram::ButtonUp>);
    Install(g_hooks.hookMouseMove, Forward<&DisplayProgram::MouseMove>);
    Install(g_hooks.hookClose, [](intptr_t) {
        g_engine->runFlag = false;
        return 1;
    });
    Install(g_hooks.hookEnd, Forward<&DisplayProgram::End>);
    if (KCEngine::Start("") < 0)
        return kResultStartFailed;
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
