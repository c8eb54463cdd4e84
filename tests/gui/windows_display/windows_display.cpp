// The window manager on the real SDL backend: a base window with two buttons, and a modal
// confirm window that slides in from the top when the first button is clicked. With
// KAV_REPORT=stderr the manager's reports go to standard error for the script that drives
// the program under Xvfb.
//
// Usage: windows_display, run from a folder whose Resources/ holds the game's pictures and
// fonts and the test window list as "test windows_display.xml".

#include <memory>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/WindowReportObserver.h"
#include "engine/platform/KIPlatform.h"
#include "engine/resources/KCResourceManager.h"
#include "tests/support/DisplayProgram.h"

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

class WindowsProgram : public DisplayProgram {
public:
    bool Init() override
    {
        manager_ = std::make_unique<KCWindowManager>(nullptr);
        g_manager = manager_.get();
        for (const char* group :
             {"test", "data/share/font", "data/share/main/gui", "data/share/main/windows"})
            (void)g_resources->LoadGroup(group);
        (void)InstallReportObserverFromEnvironment(*manager_);
        if (!manager_->LoadWindowList(kWindowList))
            return false;
        KCWindow* base = manager_->FindWindow("Base");
        if (!base) {
            GetPlatform()->MessageBox("No window Base", "error", KAV_MB_ICONERROR);
            return false;
        }
        base->clickCallback.Set(0, &OnBaseClick);
        (void)manager_->Open("Base", true);
        return true;
    }

    void Update() override { manager_->Update(); }
    void Frame() override { manager_->Draw(); }
    void ButtonDown(int32_t code) override { (void)manager_->OnMouseDown(code); }
    void ButtonUp(int32_t code) override { (void)manager_->OnMouseUp(code); }
    void MouseMove() override { (void)manager_->OnMouseMove(); }

    void End() override
    {
        manager_.reset();
        g_manager = nullptr;
    }

private:
    std::unique_ptr<KCWindowManager> manager_;
};

} // namespace

int main(int, char** argv)
{
    WindowsProgram program;
    return RunDisplayProgram(program, L"Windows", 0xFF2E3440, argv) ? 0 : 1;
}
