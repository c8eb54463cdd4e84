#pragma once
// What the game's windows share, all through the screen host: finding and opening windows by
// name only when they are of the class the caller relies on, the fade between screens, typed
// widgets, the current pack and level, the edition's switches, the string table and the
// registered fonts, each answering "nothing" when the piece it needs is missing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

class KCFontText;
class KCGUI_PageNumber;
class KCLevel;
class KCPages;
class KIPagesDelegate;
class KCPack;
class KCWindow_Confirm;

// The shell's events that the windows send or hear.
inline constexpr int32_t kEventSoundVolume = 0;
inline constexpr int32_t kEventMusicVolume = 1;
inline constexpr int32_t kEventFullscreen = 2;
inline constexpr int32_t kEventCursor = 3;
inline constexpr int32_t kEventShopShown = 25;
inline constexpr int32_t kEventShopShowEnded = 26;
inline constexpr int32_t kEventShopClosed = 27;
inline constexpr int32_t kEventStatisticChanged = 28;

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
// Opens the confirm window of that name with the bool answer going to the function; the
// integer answer is cleared so an earlier owner's callback cannot fire. Null, and nothing
// opened, when the window is missing or no confirm window.
KCWindow_Confirm* AskConfirm(const std::string& name, intptr_t userData,
                             void (*answer)(intptr_t, bool));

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

// Sends the event at once (queued when asked); nothing without a dispatcher.
void DispatchEvent(int32_t id, bool queued = false);

[[nodiscard]] KCPack* CurrentPack();
[[nodiscard]] KCLevel* CurrentLevel();
// The current pack belongs to the tutorial list.
[[nodiscard]] bool IsTutorialPack();
// Where the lessons lead: the first level of the first regular pack. Without one the pack
// list shows, and a level that fails to load leaves the level list.
void StartFirstLevel();

// The localised text of a key (the key itself when missing or without a table).
[[nodiscard]] std::wstring Text(const std::string& key);
// The edition's switch (a number or a text such as "true"); false when absent.
[[nodiscard]] bool EditionFlag(const std::string& key);
// The edition's setting as text; empty when absent.
[[nodiscard]] std::string EditionText(const std::string& key);
// The edition runs on a touch platform (its "platform" letter says so): lists swipe there and
// some controls show differently.
[[nodiscard]] bool IsTouchPlatform();
// Purchases go through the purchase service when the edition names one.
[[nodiscard]] bool IsInappEdition();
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

// The widget of that id in the window when it is a T; null when missing or of another type.
template <typename T>
[[nodiscard]] T* FindWidgetAs(const KCWindow& window, int32_t id)
{
    return dynamic_cast<T*>(window.FindWidget(id));
}

// Sets the label's text when the label exists.
void SetLabelText(KCWindow& window, int32_t id, const std::wstring& text);
// Fills the label with the current level's number (0 without a level) in the label's own
// text taken as the format; the format is kept in the caller's string on the first call so a
// later show does not format into the number of the one before.
void ShowLevelNumber(KCWindow& window, int32_t labelId, std::wstring& format);
// Shows or hides the widget and everything below it.
void SetWidgetVisible(KCWindow& window, int32_t id, bool visible);
// A five-frame button usable (state 0) or not (state 4); nothing without the button.
void SetButtonUsable(KCWindow& window, int32_t id, bool usable);

// A paged grid made by the delegate that follows the window's transform and runs in the
// window's object list, which owns it.
KCPages* AddGrid(KCWindow& window, KIPagesDelegate& delegate);
// Reads a "pages" element: the grid file, and on touch editions the swipe. Returns the id
// of the page indicator ("gui", 0 when absent); nothing for an empty element.
int32_t LoadGridDescription(KCPages& grid, const pugi::xml_node& pages);
// The grid turns its pages by swipe on touch editions, where the grid allows turning.
void SwipeOnTouch(KCPages& grid);
// The widget of that id becomes the grid's page indicator when it is one (id 0 names none).
void BindPageNumber(KCWindow& window, KCPages& grid, int32_t id);

} // namespace ScreenWindows

} // namespace KAV
