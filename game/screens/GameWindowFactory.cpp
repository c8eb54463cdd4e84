/*
 * Builds a window from the root element of an XML description through a table of maker functions,
 * where a type's index in kFallbackWindowTypes is also its slot. Registration fills the slots;
 * creation finds the slot by the type's text, calls the maker, then loads and positions the
 * window. The editbox and simple types are registered here during static initialisation.
 */
#include "game/screens/GameWindowFactory.h"

#include <array>
#include <iterator>

#include "engine/gui/GuiReader.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KCWindow_Simple.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

const std::string kGuiKeyPagination = "gui_pagination";
const std::string kGuiKeyOpen = "gui_open";
const std::string kGuiKeyClose = "gui_close";
const std::string kGuiKeyActive = "gui_active";
const std::string kGuiKeyNumber = "gui_number";
const std::string kGuiKeyStar = "gui_star";

namespace {

constexpr size_t kTypeCount = std::size(kFallbackWindowTypes);

// Built on first use: the classes register from static initialisers of other files.
std::array<GameWindowMaker, kTypeCount>& Makers()
{
    // The braces set the slots to null, which is how creation recognises a type without a maker.
    static std::array<GameWindowMaker, kTypeCount> makers{};
    return makers;
}

std::unique_ptr<KCWindow> MakeEditbox() { return std::make_unique<KCWindow_Editbox>(); }
std::unique_ptr<KCWindow> MakeSimple() { return std::make_unique<KCWindow_Simple>(); }

const bool g_engineTypesRegistered = RegisterFallbackWindow("G_WINDOW_EDITBOX", MakeEditbox) &&
                                     RegisterFallbackWindow("G_WINDOW_SIMPLE", MakeSimple);

} // namespace

bool RegisterFallbackWindow(std::string_view type, GameWindowMaker maker)
{
    for (size_t i = 0; i < kTypeCount; ++i) {
        if (kFallbackWindowTypes[i] == type) {
            // A later registration of the same type replaces the earlier maker.
            Makers()[i] = maker;
            return true;
        }
    }
    return false;
}

std::unique_ptr<KCWindow> CreateGameWindow(const pugi::xml_document& document)
{
    pugi::xml_node element;
    // Steps over a declaration or comments ahead of the root; without an element the node stays
    // null and the attribute test below returns null.
    for (const pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_element) {
            element = child;
            break;
        }
    }
    const pugi::xml_attribute type = element.attribute("_type");
    if (!type || !element.attribute("_name"))
        return nullptr;
    for (size_t i = 0; i < kTypeCount; ++i) {
        // For example, G_WINDOW_SIMPLE matches at index 6, so slot 6 supplies the maker.
        if (kFallbackWindowTypes[i] != type.value())
            continue;
        if (!Makers()[i])
            return nullptr;
        std::unique_ptr<KCWindow> window = Makers()[i]();
        if (!window)
            return nullptr;
        window->LoadXml(element);
        window->ComputeShowHidePositions();
        return window;
    }
    return nullptr;
}

void LocaliseGuiTree(KC_GUI_OBJECT* root)
{
    LocaliseGuiTextsFromXml(root, ScreenHost().Services().strings);
}

} // namespace KAV
