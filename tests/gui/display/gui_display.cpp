// The widgets on the real SDL backend: shows the GUI tree of a test description (a button,
// a check box, a simple slider and a line box) and, when the window is closed, prints the
// widgets' state to standard output for the script that drives it under Xvfb.
//
// Usage: gui_display, run from a folder whose Resources/ holds the game's pictures and fonts
// and the description as "test gui_display.xml".

#include <cstdio>
#include <memory>

#include "engine/core/Utf8.h"
#include "engine/gui/KC_GUI_CHECKBOX5.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/platform/KIPlatform.h"
#include "engine/resources/KCResourceManager.h"
#include "tests/support/DisplayProgram.h"

using namespace KAV;

namespace {

constexpr const char* kDescription = "test gui_display.xml";
constexpr int kCheckBoxId = 2;
constexpr int kSliderId = 3;
constexpr int kLineBoxId = 4;

class WidgetsProgram : public DisplayProgram {
public:
    bool Init() override
    {
        gui_ = std::make_unique<KC_GUI_ROOT>();
        for (const char* group : {"test", "data/share/font", "data/share/main/gui"})
            (void)g_resources->LoadGroup(group);
        pugi::xml_document* description = g_resources->GetXmlByName(kDescription);
        if (!description) {
            GetPlatform()->MessageBox(std::string("No description ") + kDescription, "error",
                                      KAV_MB_ICONERROR);
            return false;
        }
        gui_->BuildFromXml(description->document_element().child("GUI"));
        (void)g_resources->ReleaseXml(description);
        gui_->AcquireResources();
        gui_->RebuildLayers();
        return true;
    }

    void Update() override { gui_->lastEvent = gui_->Node().DispatchUpdate(); }
    void Frame() override { gui_->Draw(); }
    void ButtonDown(int32_t) override { gui_->lastEvent = gui_->Node().DispatchMouseDown(); }
    void ButtonUp(int32_t) override { gui_->lastEvent = gui_->Node().DispatchMouseUp(); }
    void MouseMove() override { gui_->lastEvent = gui_->Node().DispatchMouseMove(); }

    // The state goes out once, when the loop has ended on the window manager's close request.
    void End() override
    {
        const auto* box = Find<KC_GUI_CHECKBOX5>(kCheckBoxId);
        const auto* slider = Find<KC_GUI_SIMPLE_SLIDER>(kSliderId);
        const auto* line = Find<KC_GUI_LINEBOX>(kLineBoxId);
        std::printf("checked=%d\n", box && box->IsChecked() ? 1 : 0);
        std::printf("slider=%.3f\n", slider ? static_cast<double>(slider->Value()) : -1.0);
        std::printf("text=%s\n", line ? WideToUtf8(line->GetText()).c_str() : "");
        std::fflush(stdout);
        gui_->ReleaseResources();
        gui_.reset();
    }

private:
    template <class T>
    T* Find(int id)
    {
        return dynamic_cast<T*>(gui_->Node().FindChild(id));
    }

    std::unique_ptr<KC_GUI_ROOT> gui_;
};

} // namespace

int main(int, char** argv)
{
    WidgetsProgram program;
    return RunDisplayProgram(program, L"Widgets", 0xFF2E3440, argv) ? 0 : 1;
}
