/*
 * Sells goods from a grid, either for the player's money or, in in-app editions, through the
 * purchase service. Showing the shop pauses the game and refreshes the goods; closing it during a
 * level resumes the game unless the "GP_Menu" window is open. The window also listens to the
 * dispatcher, so a change of "money" updates the label and the goods. A money purchase is
 * completed and saved here, while an in-app purchase is only started.
 */
#include "game/screens/gcWindow_Shop.h"

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KCPages.h"
#include "engine/services/KCStoreItem.h"
#include "engine/services/KCTrophyManager.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "engine/services/KC_IGP_WRAPPER_I.h"
#include "engine/services/KS_IGP_PRODUCT.h"
#include "engine/services/KS_TROPHY_VALUE.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

constexpr const char* kLivesTrophy = "achievements_txt_lives01_buy_name";

using PropertyClosure = Closure<void(std::string, const KCProperty*)>;

} // namespace

// Both goods refill the hearts, but only "life" goes on to the trophy check; other names change
// nothing.
void ApplyHeartPurchase(const std::string& name)
{
    gcPlayer* player = ScreenHost().CurrentPlayer();
    if (!player || (name != "life_refill" && name != "life"))
        return;
    player->health.stamps.clear();
    // RefillHeart does the work in the condition and ends the loop by returning false, so the body
    // stays empty.
    while (player->health.RefillHeart()) {
    }
    if (name != "life")
        return;
    KCTrophyManager* trophies = ScreenHost().Services().trophies;
    // Read after BuyWithMoney has set the item count, so the trophy check sees the number that
    // includes this purchase.
    const int32_t slots = player->GetItemCount("life");
    if (trophies && trophies->Check(kLivesTrophy, KS_TROPHY_VALUE::Int("", slots)))
        ScreenHost().AwardTrophy(kLivesTrophy);
}

gcWindow_Shop::gcWindow_Shop()
    : m_grid(ScreenWindows::AddGrid(*this, *this)), m_dispatcher(ScreenHost().Services().dispatcher)
{
    // The handler is in place before the window joins the dispatcher, so no event can arrive
    // without it.
    SetHandler(kEventStatisticChanged, PropertyClosure::Bind<&gcWindow_Shop::OnPropertyChanged>(this));
    if (m_dispatcher)
        m_dispatcher->AddListener(this);
}

gcWindow_Shop::~gcWindow_Shop()
{
    // The dispatcher was given a plain pointer to this window, so it must be told before the
    // window goes away.
    if (m_dispatcher)
        m_dispatcher->RemoveListener(this);
}

void gcWindow_Shop::OnLoadXml(const pugi::xml_node& window)
{
    if (const pugi::xml_node pages = window.child("gPages"))
        m_grid->LoadFromFile(pages.attribute("file").as_string());
}

std::unique_ptr<KCPagesItem> gcWindow_Shop::CreateItem(const pugi::xml_node& node, int32_t index)
{
    return std::make_unique<gcPagesItem_Shop>(node, index, ScreenHost().Services().strings);
}

void gcWindow_Shop::OnShowBegin()
{
    ScreenHost().ExecuteCommand("gameplay::pause");
    RefreshShop();
    ScreenWindows::DispatchEvent(kEventShopShown);
}

void gcWindow_Shop::OnShowEnd()
{
    ScreenWindows::DispatchEvent(kEventShopShowEnded, true);
}

void gcWindow_Shop::OnHideEnd()
{
    // Outside a level there is no game to resume, and the hint refill count is left alone.
    if (!ScreenHost().IsLevelLoaded())
        return;
    // With the menu still open the game stays paused, and the closing event is not sent either.
    if (!ScreenWindows::FindOpenAs<KCWindow>("GP_Menu")) {
        ScreenHost().ExecuteCommand("gameplay::resume");
        ScreenWindows::DispatchEvent(kEventShopClosed, true);
    }
    // A hint refill is sold once per level.
    gcPlayer* player = ScreenHost().CurrentPlayer();
    // Stands outside the menu check, so the count is reset even when the game stays paused.
    if (player && player->GetItemCount("refill_hint") > 0)
        player->SetItemCount("refill_hint", 0);
}

void gcWindow_Shop::Refresh()
{
    RefreshShop();
}

void gcWindow_Shop::OnButton(int32_t widgetId)
{
    if (widgetId == kCloseId) {
        Hide(false);
    } else if (widgetId == kShopActionId) {
        KC_IGP_MANAGER* purchases = ScreenHost().Services().purchases;
        if (ScreenWindows::IsInappEdition() && purchases && purchases->GetWrapper())
            purchases->GetWrapper()->ShopAction();
    } else if (widgetId == kOfferwallId) {
        (void)ScreenWindows::Open("Offerwall");
    }
}

void gcWindow_Shop::OnPropertyChanged(std::string key, const KCProperty*)
{
    // Other properties are ignored, since the label and the buyable state follow from the money
    // alone.
    if (key == "money")
        RefreshShop();
}

void gcWindow_Shop::RefreshShop()
{
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    if (!player)
        return;
    // The label shows the property's own text, or "0" when the player has no such statistic; the
    // comparison with the prices uses the number.
    const KCProperty* money = player->statistic.Find("money");
    ScreenWindows::SetLabelText(*this, kMoneyLabelId, Utf8ToWide(money ? money->GetText() : "0"));
    const int32_t amount = player->GetStatistic("money");
    for (size_t i = 0; i < m_grid->GetItemCount(); ++i) {
        KCPagesItem* item = m_grid->GetItem(i);
        (void)item->Send(kMsgRefresh);
        // Goods are marked by money only where money pays for them: with 50 held, a price of 50 is
        // buyable and 51 is not.
        if (auto* good = dynamic_cast<gcPagesItem_Shop*>(item);
            good && !ScreenWindows::IsInappEdition())
            good->SetBuyable(amount >= good->Price());
    }
}

void gcWindow_Shop::OnItemClicked(KCPagesItem* item)
{
    const auto* good = dynamic_cast<gcPagesItem_Shop*>(item);
    if (!good)
        return;
    if (const KCStoreItem* entry = ScreenHost().FindStoreItemForPlayer(good->Type()))
        Buy(*entry);
}

void gcWindow_Shop::Buy(const KCStoreItem& entry)
{
    if (!ScreenWindows::IsInappEdition()) {
        BuyWithMoney(entry);
        return;
    }
    KC_IGP_MANAGER* purchases = ScreenHost().Services().purchases;
    // The product is found through the entry's "inapp" text; an unknown or unavailable one starts
    // no purchase.
    const KS_IGP_PRODUCT* product =
        purchases ? purchases->FindByName(entry.GetText("inapp")) : nullptr;
    // The result comes back later through the game object.
    if (product && product->available && purchases->GetWrapper())
        purchases->GetWrapper()->Purchase(product->productId);
}

void gcWindow_Shop::BuyWithMoney(const KCStoreItem& entry)
{
    gcPlayer* player = ScreenHost().CurrentPlayer();
    if (!player)
        return;
    const int32_t money = player->GetStatistic("money");
    const int32_t price = AsciiToInt(entry.GetText("price"));
    // Checked again here because OnItemClicked passes a click on without looking at the buyable
    // state.
    if (money < price)
        return;
    // The price goes first, so what the purchase earns (a trophy's bonus) adds to what is
    // left instead of being overwritten, and the best money held never counts a bonus on
    // money already spent.
    player->SubtractStatistic("money", price);
    const std::string name = entry.GetText("name");
    // The value replaces the count and is not added to it: a value of 3 gives 3, even if the
    // player held 1. An entry with no value, or a negative one, skips this step.
    if (entry.KCPropertyMap::Find("value") && entry.GetValue() >= 0)
        player->SetItemCount(name, entry.GetValue());
    ScreenHost().ExecuteCommand("gameplay::buy::" + name);
    ApplyHeartPurchase(name);
    // The money change refreshed the goods before their counts changed.
    RefreshShop();
    // Comes last, so the save holds the price paid together with the goods, hearts and trophy it
    // brought.
    ScreenHost().SaveGameState();
}

namespace {

std::unique_ptr<KCWindow> MakeShop() { return std::make_unique<gcWindow_Shop>(); }

// Runs during static initialisation, so the shop's type is registered without a call from
// elsewhere.
const bool g_registered = RegisterFallbackWindow("GG_WINDOW_SHOP", &MakeShop);

} // namespace

} // namespace KAV
