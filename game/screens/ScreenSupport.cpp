/*
 * Lets window code use the host's services without testing for each one: a missing service, window
 * or widget gives null, false, a fallback text or no action. By-name window calls go through the
 * manager that WindowsOf picks. The fade helpers share one callback on the fade window, set before
 * it opens and cleared when it is lifted. A grid is set up in order: add it, load its description,
 * then bind the page indicator with the id the loading returned.
 */
#include "game/screens/ScreenSupport.h"

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/KCStringTable.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCPages.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

constexpr const char* kFade = "Fade_Transition";

// A missing edition and a missing key both give null, so callers cannot tell them apart.
const KCProperty* EditionEntry(const std::string& key)
{
    const KCPropertyMap* edition = ScreenHost().Services().edition;
    return edition ? edition->Find(key) : nullptr;
}

} // namespace

void DispatchEvent(int32_t id, bool queued)
{
    if (KCEventDispatcher* dispatcher = ScreenHost().Services().dispatcher)
        dispatcher->Dispatch(id, queued);
}

KCWindowManager* WindowsOf(const KCWindow* window)
{
    // A null window is accepted here, so the by-name helpers also work for callers that have no
    // window.
    if (window && window->GetManager())
        return window->GetManager();
    return ScreenHost().Services().windows;
}

KCPack* CurrentPack()
{
    const KCPackManager* packs = ScreenHost().Services().packs;
    return packs ? packs->currentPack : nullptr;
}

KCLevel* CurrentLevel()
{
    const KCPack* pack = CurrentPack();
    return pack ? pack->currentLevel : nullptr;
}

bool IsTutorialPack()
{
    const KCPack* pack = CurrentPack();
    return pack && pack->levelsOpen == KCPackManager::kTutorialList;
}

bool EditionFlag(const std::string& key)
{
    const KCProperty* flag = EditionEntry(key);
    // Either reading turns the switch on; the text is parsed only when the boolean reading is
    // false.
    return flag && (flag->GetBool() || StringToBool(flag->GetText()));
}

std::string EditionText(const std::string& key)
{
    const KCProperty* entry = EditionEntry(key);
    return entry ? entry->GetText() : std::string();
}

bool IsMobilePlatform()
{
    const int platform = PlatformFromLetter(EditionText("platform"));
    return platform == 2 || platform == 3;
}

bool IsInappEdition()
{
    return !EditionText("inapp").empty();
}

std::wstring Localised(const std::string& key)
{
    const KCStringTable* strings = ScreenHost().Services().strings;
    return strings ? strings->GetWideStr(key) : Utf8ToWide(key);
}

KCWindow* FindNamed(const KCWindow* self, const std::string& name)
{
    KCWindowManager* windows = WindowsOf(self);
    return windows ? windows->FindWindow(name) : nullptr;
}

KCWindow* FindOpenNamed(const KCWindow* self, const std::string& name)
{
    KCWindowManager* windows = WindowsOf(self);
    return windows ? windows->FindOpenWindow(name) : nullptr;
}

KCWindow* OpenNamed(const KCWindow* self, const std::string& name, bool instant)
{
    KCWindowManager* windows = WindowsOf(self);
    return windows ? windows->Open(name, instant) : nullptr;
}

void HideNamed(const KCWindow* self, const std::string& name, bool instant)
{
    if (KCWindow* window = FindOpenNamed(self, name))
        window->Hide(instant);
}

KCWindow_Confirm* AskConfirm(const KCWindow* self, const std::string& name, intptr_t userData,
                             void (*answer)(intptr_t, bool))
{
    // The class is tested before opening, so a window of another class under this name stays
    // closed.
    auto* confirm = dynamic_cast<KCWindow_Confirm*>(FindNamed(self, name));
    if (!confirm)
        return nullptr;
    (void)OpenNamed(self, name);
    // The user data comes back with the answer, so if it carries a pointer, that object must still
    // exist when the player answers.
    confirm->boolResultCallback.Set(userData, answer);
    confirm->intResultCallback.Clear();
    return confirm;
}

bool FadeThen(const KCWindow* self, intptr_t userData, void (*covered)(intptr_t))
{
    KCWindow* fade = FindNamed(self, kFade);
    // On false the function is neither stored nor called, so the caller has to carry on by itself.
    if (!fade)
        return false;
    // Set before opening, so the callback is in place whenever the show ends.
    fade->showEndCallback.Set(userData, covered);
    (void)OpenNamed(self, kFade);
    return true;
}

void EndFade(const KCWindow* self)
{
    KCWindow* fade = FindNamed(self, kFade);
    if (!fade)
        return;
    // Cleared even when the fade is closed; otherwise a later opening could run the function of an
    // earlier transition.
    fade->showEndCallback.Clear();
    if (fade->IsOpen())
        fade->Hide(false);
}

void SetLabelText(KCWindow& window, int32_t id, const std::wstring& text)
{
    if (auto* label = FindTyped<KC_GUI_WLABEL>(window, id))
        label->SetWideText(text);
}

void SetWidgetVisible(KCWindow& window, int32_t id, bool visible)
{
    if (KC_GUI_OBJECT* widget = window.FindWidget(id))
        widget->SetVisible(visible);
}

void SetButtonUsable(KCWindow& window, int32_t id, bool usable)
{
    auto* button = FindTyped<KC_GUI_BUTTON5>(window, id);
    if (!button)
        return;
    button->SetEnabled(usable);
    button->SetState(usable ? KC_GUI_BUTTON5::kNormal : KC_GUI_BUTTON5::kDisabled);
}

KCPages* AddGrid(KCWindow& window, KIPagesDelegate& delegate)
{
    // The window's list takes the grid over at Add, so the returned pointer is borrowed. The
    // delegate stays with its caller and must outlive the grid.
    auto* grid = new KCPages();
    grid->SetDelegate(&delegate);
    grid->GetTransform().parent = &window.GetTransform();
    window.GetObjects().Add(grid);
    return grid;
}

int32_t LoadGridDescription(KCPages& grid, const pugi::xml_node& pages)
{
    if (!pages)
        return 0;
    // Without a "file" attribute, pugixml supplies an empty name here.
    grid.LoadFromFile(pages.attribute("file").as_string());
    grid.ownerFlag = IsMobilePlatform();
    // Worked out after loading, so it sees turningAllowed as the file left it. On platform 2 with
    // turning disallowed, ownerFlag is true but the swipe stays off.
    grid.GetSlideEffect().swipeEnabled = grid.ownerFlag && grid.turningAllowed;
    return pages.attribute("gui").as_int(0);
}

void BindPageNumber(KCWindow& window, KCPages& grid, int32_t id)
{
    // Zero is what LoadGridDescription returns when no indicator is named, so its result can be
    // passed straight in.
    if (id == 0)
        return;
    if (auto* indicator = FindTyped<KCGUI_PageNumber>(window, id))
        grid.SetPageNumber(indicator);
}

} // namespace KAV
