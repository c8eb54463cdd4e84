#pragma once
// What the menu windows share: finding and opening windows by name only when they are of the
// class the caller relies on, the fade between screens, the string table, the edition's flags
// and the registered fonts, all through the screen host.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

class KCFontText;
class KC_GUI_WLABEL;

namespace ScreenWindows {

inline constexpr const char* kFadeWindow = "Fade_Transition";

[[nodiscard]] KCWindowManager* Manager();

// The registered window of that name as T; null when there is none or it is of another class.
template <typename T>
[[nodiscard]] T* FindAs(const std::string& name)
{
    KCWindowManager* manager = Manager();
    return manager ? dynamic_cast<T*>(manager->FindWindow(name)) : nullptr;
}

// The open window of that name as T; null otherwise.
template <typename T>
[[nodiscard]] T* FindOpenAs(const std::string& name)
{
    KCWindowManager* manager = Manager();
    return manager ? dynamic_cast<T*>(manager->FindOpenWindow(name)) : nullptr;
}

// Opens the window only when it exists and is a T; null (and nothing opened) otherwise.
template <typename T>
T* OpenAs(const std::string& name, bool instant = false)
{
    T* window = FindAs<T>(name);
    if (window)
        (void)Manager()->Open(name, instant);
    return window;
}

// Opens any window of that name; false when there is none.
bool Open(const std::string& name, bool instant = false);
// Hides the window when it is open.
void HideIfOpen(const std::string& name, bool instant);

// Opens the fade and calls the function once it covers the screen; without a fade, or with one
// that already covers it or is lifting, the function runs at once.
void BehindFade(intptr_t userData, void (*function)(intptr_t));
// Hides the open fade and clears its show-end callback.
void LiftFade();

// Calls the function once none of the named windows is open any more (a window still hiding
// counts as open), checking each frame of the watching window, which must stay open until
// then; without a watching window the function runs at once.
void WhenClosed(KCWindow* watcher, std::vector<std::string> names, intptr_t userData,
                void (*function)(intptr_t));

// The localised text of a key (the key itself when missing or without a table).
[[nodiscard]] std::wstring Text(const std::string& key);
// An edition setting read as a flag (false without the setting).
[[nodiscard]] bool EditionFlag(const std::string& key);
// The edition runs on a touch platform (its "platform" letter says so): lists swipe there.
[[nodiscard]] bool IsTouchPlatform();
// The registered font of that name; null without one.
[[nodiscard]] KCFontText* FindFont(const std::string& name);

// Puts a shared font's colour and alignment back when the drawing that changed them is done,
// so other users of the registered font never inherit them.
class FontStateGuard {
public:
    explicit FontStateGuard(KCFontText& font);
    ~FontStateGuard();
    FontStateGuard(const FontStateGuard&) = delete;
    FontStateGuard& operator=(const FontStateGuard&) = delete;

private:
    KCFontText& m_font;
    uint32_t m_color;
    int32_t m_alignment;
};

// The label of that id in the window as a text label; null otherwise.
[[nodiscard]] KC_GUI_WLABEL* FindLabel(const KCWindow& window, int32_t id);

} // namespace ScreenWindows

} // namespace KAV
