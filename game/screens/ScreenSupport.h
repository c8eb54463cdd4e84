#pragma once
// Small lookups the game's windows share: typed widgets, the current pack and level, the
// edition's switches, localised texts and the window manager's by-name operations, each
// answering "nothing" when the piece it needs is missing.

#include <cstdint>
#include <string>

#include "engine/gui/KCWindow.h"

namespace KAV {

class KCGUI_PageNumber;
class KCLevel;
class KCPages;
class KIPagesDelegate;
class KCPack;
class KCWindowManager;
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

// Sends the event at once (queued when asked); nothing without a dispatcher.
void DispatchEvent(int32_t id, bool queued = false);

// The widget of that id when it is of type T; null when missing or of another type.
template <typename T>
[[nodiscard]] T* FindTyped(const KCWindow& window, int32_t id)
{
    return dynamic_cast<T*>(window.FindWidget(id));
}

// The window's own manager, else the host's.
[[nodiscard]] KCWindowManager* WindowsOf(const KCWindow* window);

[[nodiscard]] KCPack* CurrentPack();
[[nodiscard]] KCLevel* CurrentLevel();
// The current pack belongs to the tutorial list.
[[nodiscard]] bool IsTutorialPack();
// The edition's switch (a boolean or a text such as "true"); false when absent.
[[nodiscard]] bool EditionFlag(const std::string& key);
[[nodiscard]] std::string EditionText(const std::string& key);
// Touch editions (platform 2 and 3) show some controls differently.
[[nodiscard]] bool IsMobilePlatform();
// Purchases go through the purchase service when the edition names one.
[[nodiscard]] bool IsInappEdition();

[[nodiscard]] std::wstring Localised(const std::string& key);

// The window of that name; null when the manager or the window is missing.
[[nodiscard]] KCWindow* FindNamed(const KCWindow* self, const std::string& name);
[[nodiscard]] KCWindow* FindOpenNamed(const KCWindow* self, const std::string& name);
// Opens the window (not instant); null when there is none.
KCWindow* OpenNamed(const KCWindow* self, const std::string& name, bool instant = false);
// Hides the window when it is open.
void HideNamed(const KCWindow* self, const std::string& name, bool instant);
// Opens the confirm window of that name with the bool answer going to the function; the
// integer answer is cleared so an earlier owner's callback cannot fire. Null, and nothing
// opened, when the window is missing or no confirm window.
KCWindow_Confirm* AskConfirm(const KCWindow* self, const std::string& name, intptr_t userData,
                             void (*answer)(intptr_t, bool));
// Opens the screen fade with its show-end callback; false when there is no fade window.
bool FadeThen(const KCWindow* self, intptr_t userData, void (*covered)(intptr_t));
// Hides the open fade and clears its show-end callback.
void EndFade(const KCWindow* self);

// Sets the label's text when the label exists.
void SetLabelText(KCWindow& window, int32_t id, const std::wstring& text);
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
// The widget of that id becomes the grid's page indicator when it is one.
void BindPageNumber(KCWindow& window, KCPages& grid, int32_t id);

} // namespace KAV
