/*
 * Gives the game's windows their access to the engine through the screen host, looking services up
 * anew at each call and answering with null, a fallback or no action when one is missing. Windows
 * are found by name and cast to the class the caller needs before they are used. Two waits outlast
 * the call that starts them: BehindFade leaves its function in the fade's show-end callback, and
 * WhenClosed leaves a watcher in a window's object list. Grids are added, then loaded, then bound
 * to their page indicator.
 */
#include "game/screens/ScreenWindows.h"

#include "engine/core/FormatWide.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/KCStringTable.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCPages.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/scene/KCFontManager.h"
#include "engine/scene/KC_BASE.h"
#include "engine/services/KCLevel.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"

namespace KAV::ScreenWindows {

namespace {

// The platform numbers of the touch editions.
constexpr int kPlatformTouch = 2;
constexpr int kPlatformTouchAlternative = 3;

const KCProperty* EditionEntry(const std::string& key)
{
    const KCPropertyMap* edition = ScreenHost().Services().edition;
    return edition ? edition->Find(key) : nullptr;
}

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
    if (KCWindow* window = FindOpenAs<KCWindow>(name))
        window->Hide(instant);
}

KCWindow_Confirm* AskConfirm(const std::string& name, intptr_t userData,
                             void (*answer)(intptr_t, bool))
{
    // The confirm window is already open when its callbacks are replaced below. User data that
    // carries a pointer must stay valid until the answer arrives.
    auto* confirm = OpenAs<KCWindow_Confirm>(name);
    if (!confirm)
        return nullptr;
    confirm->boolResultCallback.Set(userData, answer);
    confirm->intResultCallback.Clear();
    return confirm;
}

void BehindFade(intptr_t userData, void (*function)(intptr_t))
{
    KCWindow* fade = FindAs<KCWindow>(kFadeWindow);
    // A fade that stands already, or is on its way out, fires no show end again.
    const bool noShowAhead = fade && fade->IsOpen() && !fade->IsShowing();
    // Waiting for a show end that does not come would leave the transition stuck, so the function
    // runs here, before this call returns.
    if (!fade || noShowAhead) {
        function(userData);
        return;
    }
    // Reached when the fade is closed or still showing. In the second case this replaces the
    // function that was waiting, and the new one runs at the end of the current show. The manager
    // needs no test below, since the fade was found through it.
    fade->showEndCallback.Set(userData, function);
    (void)Manager()->Open(kFadeWindow);
}

void LiftFade()
{
    KCWindow* fade = FindAs<KCWindow>(kFadeWindow);
    if (!fade)
        return;
    // Cleared first, and even for a closed fade, so a later opening cannot run an old transition's
    // function.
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

    // Polls on update messages only. With two names, one closed and one still hiding, it keeps
    // waiting; on the first update that finds neither open, it calls the function and reports
    // itself finished, so the call is made once.
    int32_t OnMessage(int32_t message, float, float, float, void*) override
    {
        if (message != kMsgUpdate)
            return kBotContinue;
        for (const std::string& each : m_names)
            if (FindOpenAs<KCWindow>(each))
                return kBotContinue;
        // This runs from inside the watching window's message handling, while the watcher is still
        // in use, so the function must not destroy that window.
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
    // A closed watching window counts as none: the function runs at once even if the named windows
    // are still open.
    if (!watcher || !watcher->IsOpen()) {
        function(userData);
        return;
    }
    // The list takes over the watcher. Even when none of the names is open now, the function waits
    // for the watcher's first update instead of running inside this call.
    watcher->GetObjects().Add(new CloseWatcher(std::move(names), userData, function));
}

void DispatchEvent(int32_t id, bool queued)
{
    if (KCEventDispatcher* dispatcher = ScreenHost().Services().dispatcher)
        dispatcher->Dispatch(id, queued);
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

void StartFirstLevel()
{
    gcScreenHost& host = ScreenHost();
    const KCPackManager* packs = host.Services().packs;
    const KCPack* pack = nullptr;
    // The list is tested before front(), which is undefined on an empty one. The pack remains
    // owned by its manager.
    if (packs && !packs->GetPackList(KCPackManager::kPackList).empty())
        pack = packs->GetPackList(KCPackManager::kPackList).front().get();
    // Only the first pack counts: if it has no levels, the pack list shows even when a second pack
    // has some.
    if (!pack || pack->GetLevels().empty()) {
        host.ShowPacks();
        return;
    }
    if (!host.StartLevel(pack->GetFirstLevel().GetText("name")))
        host.ShowLevels(false);
}

std::wstring Text(const std::string& key)
{
    const KCStringTable* strings = ScreenHost().Services().strings;
    return strings ? strings->GetWideStr(key) : Utf8ToWide(key);
}

bool EditionFlag(const std::string& key)
{
    const KCProperty* flag = EditionEntry(key);
    // Either reading suffices; the text is parsed only when the boolean one is false.
    return flag && (flag->GetBool() || StringToBool(flag->GetText()));
}

std::string EditionText(const std::string& key)
{
    const KCProperty* entry = EditionEntry(key);
    return entry ? entry->GetText() : std::string();
}

bool IsTouchPlatform()
{
    const int kind = PlatformFromLetter(EditionText("platform"));
    return kind == kPlatformTouch || kind == kPlatformTouchAlternative;
}

bool IsInappEdition()
{
    return !EditionText("inapp").empty();
}

KCFontText* FindFont(const std::string& name)
{
    const KCFontManager* fonts = ScreenHost().Services().fonts;
    // An empty name gives null without a search.
    return fonts && !name.empty() ? fonts->Find(name) : nullptr;
}

// Holds a reference to the font, so the font must outlive the guard. Nested guards on one font
// unwind in reverse order, each restoring what it found.
FontStateGuard::FontStateGuard(KCFontText& font)
    : m_font(font), m_color(font.color), m_alignment(font.alignment)
{
}

FontStateGuard::~FontStateGuard()
{
    m_font.color = m_color;
    m_font.alignment = m_alignment;
}

void SetLabelText(KCWindow& window, int32_t id, const std::wstring& text)
{
    if (auto* label = FindWidgetAs<KC_GUI_WLABEL>(window, id))
        label->SetWideText(text);
}

// If the level is 7 at the first show and 8 at the next, both are formatted from the kept text;
// reading the label again would find the 7 already filled in. The caller needs a separate string
// for each label.
void ShowLevelNumber(KCWindow& window, int32_t labelId, std::wstring& format)
{
    auto* label = FindWidgetAs<KC_GUI_WLABEL>(window, labelId);
    if (!label)
        return;
    // An empty string means not captured yet, so a label without text is simply read again next
    // time.
    if (format.empty())
        format = label->Text();
    constexpr size_t kCapacity = 512;
    // Zeroed, so the label gets an empty text even if formatting writes nothing. The capacity
    // counts wide characters, not bytes.
    wchar_t buffer[kCapacity] = {};
    const KCLevel* level = CurrentLevel();
    (void)FormatWide(buffer, kCapacity, format, level ? level->GetInt("number") : 0);
    label->SetWideText(buffer);
}

void SetWidgetVisible(KCWindow& window, int32_t id, bool visible)
{
    if (KC_GUI_OBJECT* widget = window.FindWidget(id))
        widget->SetVisible(visible);
}

void SetButtonUsable(KCWindow& window, int32_t id, bool usable)
{
    auto* button = FindWidgetAs<KC_GUI_BUTTON5>(window, id);
    if (!button)
        return;
    // The flag and the drawn state change together, so the button's look matches whether it can be
    // used.
    button->SetEnabled(usable);
    button->SetState(usable ? KC_GUI_BUTTON5::kNormal : KC_GUI_BUTTON5::kDisabled);
}

KCPages* AddGrid(KCWindow& window, KIPagesDelegate& delegate)
{
    // Ownership passes to the window's list at Add, so callers must not delete the returned grid.
    // The delegate must outlive it.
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
    grid.LoadFromFile(pages.attribute("file").as_string());
    // Follows the loading so that turningAllowed is read as the grid file left it.
    SwipeOnTouch(grid);
    return pages.attribute("gui").as_int(0);
}

void SwipeOnTouch(KCPages& grid)
{
    grid.ownerFlag = IsTouchPlatform();
    // Computed once, not tracked: after a change to turningAllowed this has to be called again.
    // Turning disallowed on a touch platform gives ownerFlag true and no swipe.
    grid.GetSlideEffect().swipeEnabled = grid.ownerFlag && grid.turningAllowed;
}

void BindPageNumber(KCWindow& window, KCPages& grid, int32_t id)
{
    if (id == 0)
        return;
    // A missing widget or one of another type leaves the grid's present indicator as it is.
    if (auto* indicator = FindWidgetAs<KCGUI_PageNumber>(window, id))
        grid.SetPageNumber(indicator);
}

} // namespace KAV::ScreenWindows
