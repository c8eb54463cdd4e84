/*
 * Fills a paged grid with one entry per regular pack and routes the clicks on it. Loading builds
 * the entries from the pack manager's list; showing first applies the star rule where the edition
 * has it, then rewrites the labels. A click stores the pack's name in m_selectedPack, and the
 * confirm window's answer arrives later in a static callback that gets this window back as an
 * integer. The buying code looks the pack up again by the stored name, so that member has to stay
 * as the click left it until the answer is in.
 */
#include "game/screens/gcWindow_Pack.h"

#include "engine/core/KCPropertyMap.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCPages.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/services/KCAdManager.h"
#include "engine/services/KIAdWrapper.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "engine/services/KC_IGP_WRAPPER_I.h"
#include "engine/services/KS_IGP_PRODUCT.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcListItem.h"
#include "game/screens/gcPlayer.h"

namespace KAV {

namespace {

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register(gcWindow_Pack::kType, &gcWindow_Pack::Create);

// The two answer handlers treat these differently: "other" opens the offerwall on the money route,
// "no" calls the shop action on the in-app route, and the remaining answer on each route does
// nothing.
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kAnswerNo = -1;
constexpr int32_t kAnswerOther = 0;
constexpr int32_t kStarsPerLevel = 3;

KCPackManager* Packs()
{
    return ScreenHost().Services().packs;
}

// A missing property reads as 0, so a pack without "is_lock" counts as unlocked and one without
// "is_open" as closed.
uint32_t UIntOf(const KCPack& pack, const std::string& key)
{
    const KCProperty* value = pack.GetProperty(key);
    return value ? value->GetUInt() : 0;
}

// Does nothing for a null widget or one of another class, as the cast gives null for both.
void SetLabel(KC_GUI_OBJECT* widget, const std::string& text)
{
    if (auto* label = dynamic_cast<KC_GUI_WLABEL*>(widget))
        label->SetText(text);
}

// A flag set without the change notification.
void SetQuietly(KCPropertyMap& properties, const std::string& key, bool value)
{
    // An existing property is written directly, past the map's own setter; a key not yet present
    // has to go through the map to be created.
    if (KCProperty* property = properties.Find(key))
        property->SetBool(value);
    else
        properties.SetBool(key, value);
}

} // namespace

gcWindow_Pack::gcWindow_Pack() : m_grid(std::make_unique<KCPages>())
{
    m_grid->SetDelegate(this);
    // The object list gets a plain pointer while m_grid keeps the ownership, which is why the
    // destructor must take the grid out again.
    GetObjects().Add(m_grid.get());
}

// The grid has to leave the object list in this body: m_grid is destroyed right after it, while
// the base window is still alive.
gcWindow_Pack::~gcWindow_Pack()
{
    // The entries only wrap the packs; removing them leaves the packs as they are.
    while (m_grid->GetItemCount() > 0)
        (void)m_grid->RemoveItem(m_grid->GetItem(0));
    (void)GetObjects().Remove(m_grid.get());
}

std::unique_ptr<KCWindow> gcWindow_Pack::Create()
{
    return std::make_unique<gcWindow_Pack>();
}

// Entries of another class are skipped, so a position in the result need not equal the grid index.
std::vector<gcPackItem*> gcWindow_Pack::Items() const
{
    std::vector<gcPackItem*> items;
    for (size_t i = 0; i < m_grid->GetItemCount(); ++i)
        if (auto* item = dynamic_cast<gcPackItem*>(m_grid->GetItem(i)))
            items.push_back(item);
    return items;
}

void gcWindow_Pack::OnLoadXml(const pugi::xml_node& window)
{
    const pugi::xml_node pages = window.child("pages");
    if (!pages)
        return;
    m_pageNumberId = pages.attribute("gui").as_int(0);
    m_grid->LoadFromFile(pages.attribute("file").value());
    m_grid->GetTransform().parent = &GetTransform();
    ScreenWindows::SwipeOnTouch(*m_grid);
    // Each entry refers to the manager's own pack, so the packs must outlive the entries. Without
    // a manager the grid still gets its layout, with no packs in it.
    if (KCPackManager* packs = Packs()) {
        for (const auto& pack : packs->GetPackList(KCPackManager::kPackList))
            m_grid->AddItem(std::make_unique<gcPackItem>(*pack, pack->GetStringTable()));
    }
    // Comes after the loop because the pages are counted from the items added there.
    m_grid->RecountPages();
    m_grid->LayoutItems();
    m_grid->RebuildPageGui();
}

void gcWindow_Pack::OnGuiLoaded(const pugi::xml_node&)
{
    // Uses the id that OnLoadXml has read, so the window's XML must be loaded before its widgets
    // are bound.
    ScreenWindows::BindPageNumber(*this, *m_grid, m_pageNumberId);
}

void gcWindow_Pack::OnShowBegin()
{
    (void)ScreenWindows::Open(kTitleWindow);
    // A new player's first pack needs no stars: the star rule opens it before it is shown.
    if (KCPackManager* packs = Packs(); packs && ScreenWindows::EditionFlag("pack_logic_stars"))
        packs->OpenPacksByStars(!ScreenWindows::EditionFlag("free"));
    // Comes after the star rule, so packs it has just opened already show their score.
    RefreshPacks();
}

void gcWindow_Pack::OnShowEnd()
{
    // Cleared once the window is fully shown and set again when hiding begins; each change is
    // followed by a rebuild so that the page widgets match the flag.
    m_grid->paged = false;
    m_grid->RebuildPageGui();
}

void gcWindow_Pack::OnHideBegin()
{
    m_grid->paged = true;
    m_grid->RebuildPageGui();
    ScreenWindows::HideIfOpen(kTitleWindow, false);
}

void gcWindow_Pack::Refresh()
{
    RefreshPacks();
}

void gcWindow_Pack::RefreshPacks()
{
    const std::vector<gcPackItem*> items = Items();
    // A vector of derived pointers does not convert to one of base pointers, so the list is copied
    // through its iterators.
    ShowOpenStates(std::vector<gcListItem*>(items.begin(), items.end()));
    for (gcPackItem* item : items) {
        const KCPack& pack = item->Pack();
        if (item->IntOf("is_open") != 0) {
            // A pack of 15 levels can give 45 stars, so with 12 earned the label reads "12/45".
            const int32_t possible = kStarsPerLevel * static_cast<int32_t>(pack.GetLevels().size());
            SetLabel(item->WidgetOf("gui_score"),
                     std::to_string(pack.GetStarCount()) + "/" + std::to_string(possible));
        } else {
            SetLabel(item->WidgetOf("gui_required"), item->TextOf("condition_to_pass"));
        }
    }
}

KCPack* gcWindow_Pack::SelectedPack() const
{
    KCPackManager* packs = Packs();
    if (!packs)
        return nullptr;
    // The regular list is asked first, so a regular pack wins over a tutorial pack of the same
    // name. The result is null when neither list has the name.
    if (KCPack* pack = packs->FindPack(m_selectedPack, KCPackManager::kPackList))
        return pack;
    return packs->FindPack(m_selectedPack, KCPackManager::kTutorialList);
}

void gcWindow_Pack::OnItemClicked(KCPagesItem* item)
{
    auto* packItem = dynamic_cast<gcPackItem*>(item);
    if (!packItem)
        return;
    // Stored before any check, because the purchase callbacks find the pack through this name.
    m_selectedPack = packItem->TextOf("name");
    KCPack* pack = SelectedPack();
    if (!pack)
        return;
    // The lock outranks the open flag: open 1 with lock 0 leads to the levels, lock 1 leads to the
    // purchase offer whatever the open flag says, and 0 with 0 only opens the closed notice.
    const bool locked = UIntOf(*pack, "is_lock") != 0;
    const bool open = UIntOf(*pack, "is_open") != 0;
    if (open && !locked) {
        Hide(false);
        if (KCPackManager* packs = Packs())
            packs->SelectPack(m_selectedPack);
        ScreenHost().ShowLevels(false);
        if (ScreenWindows::EditionFlag("free"))
            ScreenHost().ShowAdAtPlacement("from_packs_to_levels");
    } else if (locked) {
        OfferPurchase(*pack);
    } else {
        (void)ScreenWindows::Open(kClosedWindow);
    }
}

void gcWindow_Pack::OfferPurchase(const KCPack& pack)
{
    auto* confirm = ScreenWindows::OpenAs<KCWindow_Confirm>(kBuyWindow);
    if (!confirm)
        return;
    // The callback carries an integer, so the window's address travels as one and is cast back in
    // the handlers; the window must still exist when the answer comes.
    const auto self = reinterpret_cast<intptr_t>(this);
    // Numbers go in as text: the translations' formats hold "%s" where they stand.
    if (ScreenWindows::EditionFlag("free")) {
        // In free editions the message is set only under the star rule, and it then holds the
        // stars needed instead of a price.
        confirm->intResultCallback.Set(self, &OnBuyInAppAnswer);
        if (ScreenWindows::EditionFlag("pack_logic_stars"))
            confirm->SetMessage(std::to_wstring(UIntOf(pack, "condition_to_pass")));
    } else {
        confirm->intResultCallback.Set(self, &OnBuyWithMoneyAnswer);
        confirm->SetMessage(std::to_wstring(UIntOf(pack, "price")));
    }
}

void gcWindow_Pack::OnBuyWithMoneyAnswer(intptr_t window, int32_t answer)
{
    if (answer == kAnswerOther) {
        const KCAdManager* ads = ScreenHost().Services().ads;
        if (KIAdWrapper* offerwall = ads ? ads->Find(kOfferwallNetwork) : nullptr)
            offerwall->ShowOfferwall();
    } else if (answer == kAnswerYes) {
        reinterpret_cast<gcWindow_Pack*>(window)->BuyWithMoney();
    }
}

void gcWindow_Pack::BuyWithMoney()
{
    KCPack* pack = SelectedPack();
    gcPlayer* player = ScreenHost().CurrentPlayer();
    if (!pack || !player)
        return;
    const uint32_t price = UIntOf(*pack, "price");
    const int32_t money = player->GetStatistic("money");
    // The sign is tested before the cast: a balance of -5 would turn into 4294967291 and pass as
    // enough for any price.
    if (money < 0 || static_cast<uint32_t>(money) < price) {
        (void)ScreenWindows::Open(kNoMoneyWindow);
        return;
    }
    player->SubtractStatistic("money", static_cast<int32_t>(price));
    // Set without telling anyone: the list refreshes and the state is saved right after.
    SetQuietly(pack->properties, "is_lock", false);
    // Both flags have to change, since OnItemClicked enters a pack only when it is open and not
    // locked.
    SetQuietly(pack->properties, "is_open", true);
    // The first level is opened along with the pack; the check for an empty pack must come before
    // GetFirstLevel.
    if (!pack->GetLevels().empty())
        SetQuietly(pack->GetFirstLevel().properties, "is_open", true);
    if (auto* packs = ScreenWindows::FindAs<KCWindow>("Packs"))
        packs->Refresh();
    // Saved last, so the reduced money and the new flags go into the same saved state.
    ScreenHost().SaveGameState();
}

void gcWindow_Pack::OnBuyInAppAnswer(intptr_t window, int32_t answer)
{
    KC_IGP_MANAGER* purchases = ScreenHost().Services().purchases;
    KC_IGP_WRAPPER_I* service = purchases ? purchases->GetWrapper() : nullptr;
    if (!service)
        return;
    if (answer == kAnswerNo) {
        service->ShopAction();
    } else if (answer == kAnswerYes) {
        KCPack* pack = reinterpret_cast<gcWindow_Pack*>(window)->SelectedPack();
        // A null at one step makes the next one null as well, so a lost pack, a pack without
        // "inapp" or an unknown product ends without a purchase.
        const KCProperty* inapp = pack ? pack->GetProperty("inapp") : nullptr;
        KS_IGP_PRODUCT* product = inapp ? purchases->FindByName(inapp->GetText()) : nullptr;
        // The pack opens once the purchase service reports the purchase.
        if (product && product->available)
            service->Purchase(product->productId);
    }
}

} // namespace KAV
