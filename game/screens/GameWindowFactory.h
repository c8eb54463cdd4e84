#pragma once
// The game's window factory: the window manager's fallback creator for the game's types
// that are not in the creator map, the GUI text localiser and the level window's gui keys.

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace KAV {

class KCWindow;
class KC_GUI_OBJECT;

using GameWindowMaker = std::unique_ptr<KCWindow> (*)();

// The twelve types CreateGameWindow knows, in the order it compares them.
inline constexpr std::string_view kFallbackWindowTypes[] = {
    "GG_WINDOW_OPTIONS", "WindowSidebar",        "G_WINDOW_EDITBOX",  "GG_WINDOW_LEVEL",
    "GG_WINDOW_HELP",    "GG_WINDOW_TROPHY",     "G_WINDOW_SIMPLE",   "GG_WINDOW_TROPHY_GET",
    "GG_WINDOW_SUNIME",  "GG_WINDOW_SHOP",       "GG_WINDOW_HEALTH",  "GG_WINDOW_OFFERWALL",
};

// Each window class of the list above gives the factory its maker from a static
// initialiser; false for a type that is not in the list. A type whose class gave no maker
// makes no window.
bool RegisterFallbackWindow(std::string_view type, GameWindowMaker maker);

// The window of the description's root element: none without "_type" or "_name", or for a
// type not in the list (compared exactly). The window is loaded and positioned.
[[nodiscard]] std::unique_ptr<KCWindow> CreateGameWindow(const pugi::xml_document& document);

// Replaces the text of every label of the tree by its string-table entry (the host's
// strings), for GUI trees that the window manager does not build.
void LocaliseGuiTree(KC_GUI_OBJECT* root);

// Property keys the level window reads from its settings and its level items.
extern const std::string kGuiKeyPagination; // "gui_pagination"
extern const std::string kGuiKeyOpen;       // "gui_open"
extern const std::string kGuiKeyClose;      // "gui_close"
extern const std::string kGuiKeyActive;     // "gui_active"
extern const std::string kGuiKeyNumber;     // "gui_number"
extern const std::string kGuiKeyStar;       // "gui_star"

} // namespace KAV
