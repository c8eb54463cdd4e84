#include "game/screens/ScreenWindows.h"

#include "engine/core/KCPropertyMap.h"
#include "engine/core/KCStringTable.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/scene/KCFontManager.h"
#include "engine/scene/KC_BASE.h"

namespace KAV::ScreenWindows {

namespace {

// The platform numbers of the touch editions.
constexpr int kPlatformTouch = 2;
constexpr int kPlatformTouchAlternative = 3;

} // namespace

KCWindowManager* Manager()
{
    return ScreenHost().Services().windows;
}

bool Open(const std::string& name, bool instant)
{
    KCWindowManager* manager = Manager();
    return manager && manager->Open(name, instant) != nullptr;
}

void HideIfOpen(const std::string& name, bool instant)
{
    KCWindowManager* manager = Manager();
    if (KCWindow* window = manager ? manager->FindOpenWindow(name) : nullptr)
        window->Hide(instant);
}

void BehindFade(intptr_t userData, void (*function)(intptr_t))
{
    KCWindow* fade = FindAs<KCWindow>(kFadeWindow);
    // A fade that stands already, or is on its way out, fires no show end again.
    const bool noShowAhead = fade && fade->IsOpen() && !fade->IsShowing();
    if (!fade || noShowAhead) {
        function(userData);
        return;
    }
    fade->showEndCallback.Set(userData, function);
    (void)Manager()->Open(kFadeWindow);
}

void LiftFade()
{
    KCWindow* fade = FindAs<KCWindow>(kFadeWindow);
    if (!fade)
        return;
    fade->showEndCallback.Clear();
    if (fade->IsOpen())
        fade->Hide(false);
}

namespace {

// Waits in a window's object list until the windows it watches have closed.
class CloseWatcher : public KC_BASE {
public:
    CloseWatcher(std::vector<std::string> names, intptr_t userData, void (*function)(intptr_t))
        : m_names(std::move(names)), m_userData(userData), m_function(function)
    {
        name = "close_watcher";
    }

    int32_t OnMessage(int32_t message, float, float, float, void*) override
    {
        if (message != kMsgUpdate)
            return kBotContinue;
        KCWindowManager* manager = Manager();
        for (const std::string& each : m_names)
            if (manager && manager->FindOpenWindow(each))
                return kBotContinue;
        m_function(m_userData);
        return kBotFinished;
    }

private:
    std::vector<std::string> m_names;
    intptr_t m_userData;
    void (*m_function)(intptr_t);
};

} // namespace

void WhenClosed(KCWindow* watcher, std::vector<std::string> names, intptr_t userData,
                void (*function)(intptr_t))
{
    if (!watcher || !watcher->IsOpen()) {
        function(userData);
        return;
    }
    watcher->GetObjects().Add(new CloseWatcher(std::move(names), userData, function));
}

std::wstring Text(const std::string& key)
{
    const KCStringTable* strings = ScreenHost().Services().strings;
    return strings ? strings->GetWideStr(key) : Utf8ToWide(key);
}

bool EditionFlag(const std::string& key)
{
    const KCPropertyMap* edition = ScreenHost().Services().edition;
    const KCProperty* value = edition ? edition->Find(key) : nullptr;
    return value && value->GetInt() != 0;
}

bool IsTouchPlatform()
{
    const KCPropertyMap* edition = ScreenHost().Services().edition;
    const KCProperty* platform = edition ? edition->Find("platform") : nullptr;
    const int kind = PlatformFromLetter(platform ? platform->GetText() : std::string());
    return kind == kPlatformTouch || kind == kPlatformTouchAlternative;
}

KCFontText* FindFont(const std::string& name)
{
    const KCFontManager* fonts = ScreenHost().Services().fonts;
    return fonts && !name.empty() ? fonts->Find(name) : nullptr;
}

FontStateGuard::FontStateGuard(KCFontText& font)
    : m_font(font), m_color(font.color), m_alignment(font.alignment)
{
}

FontStateGuard::~FontStateGuard()
{
    m_font.color = m_color;
    m_font.alignment = m_alignment;
}

KC_GUI_WLABEL* FindLabel(const KCWindow& window, int32_t id)
{
    return dynamic_cast<KC_GUI_WLABEL*>(window.FindWidget(id));
}

} // namespace KAV::ScreenWindows
