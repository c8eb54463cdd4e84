// What the purchase service, the ad networks and the player manager report to the game, the
// application of a bought product, the ad placements and banners, new players, the loss of a
// heart and the leaderboard values.

#include <algorithm>
#include <cstdlib>

#include "engine/app/KCEngine.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/platform/KIPlatform.h"
#include "engine/services/KCAdManager.h"
#include "engine/services/KCPack.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "engine/services/KS_TROPHY_VALUE.h"
#include "game/shell/ScreenMode.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"

namespace KAV {

namespace {

constexpr const char* kPurchaseSuccess = "purchase_success";
constexpr const char* kPurchaseFail = "purchase_fail";
constexpr const char* kSecondChance = "second_chance";
constexpr const char* kLivesTrophy = "achievements_txt_lives01_buy_name";

// The network ids are the keys m_ads->Find takes. kTouchPlatformWithIad is no such id: it is
// compared with Platform().
constexpr int32_t kNetworkIad = 0;
constexpr int32_t kNetworkIadFullscreen = 1;
constexpr int32_t kNetworkAdmob = 2;
constexpr int32_t kNetworkChartboost = 3;
constexpr int32_t kNetworkAdcolony = 5;
constexpr int32_t kTouchPlatformWithIad = 2;

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of a long text
    // is never scanned.
    return text.rfind(prefix, 0) == 0;
}

// The C library's random numbers decide, as every shuffle of the game does.
void Shuffle(std::vector<int32_t>& ids)
{
    // Each pass settles the last open place: with three ids, place 2 swaps with one of 0 to 2,
    // then place 1 with one of 0 to 1. An empty or single-entry list draws no random number.
    for (size_t i = ids.size(); i > 1; --i)
        std::swap(ids[i - 1], ids[static_cast<size_t>(std::rand()) % i]);
}

} // namespace

// --- the purchase service --------------------------------------------------------------------

void gcGame::OnProductsReady()
{
    if (KCWindow* shop = FindWindow("Shop"))
        shop->Refresh();
}

void gcGame::OnPurchaseStarted()
{
    m_purchaseInProgress = true;
    // Cleared at each start, so an earlier success can't hold back the failure window of this
    // purchase.
    m_purchaseSucceeded = false;
    m_purchaseAnimation.Play();
}

void gcGame::OnPurchaseFinished(KS_IGP_PRODUCT* product, bool succeeded)
{
    m_purchaseInProgress = false;
    m_purchaseAnimation.playing = false;
    if (product && !succeeded && product->name == kSecondChance)
        (void)m_gameplay->OfferSecondChance();
    // The flag set by OnPurchaseSucceeded decides here, not the `succeeded` argument. That report
    // must therefore come before this one, or the failure window opens.
    if (!m_purchaseSucceeded)
        OpenIfExists(kPurchaseFail, false);
}

void gcGame::OnPurchaseSucceeded(KS_IGP_PRODUCT* product)
{
    // Kept for OnBuy, which may run much later, when the confirmation is answered. It is a plain
    // pointer, so the product must still exist by then.
    m_lastPurchase = product;
    m_purchaseSucceeded = true;
    // Without the window to confirm it, the purchase still reaches the player.
    if (!m_services.windowManager.OpenConfirm(kPurchaseSuccess, reinterpret_cast<intptr_t>(this),
                                              &gcGame::OnPurchaseAnswerThunk))
        OnBuy();
    RefreshAllWindows();
    // The first purchase of any product marks the player as a buyer, and from then on ShowBanner
    // returns at once.
    if (gcPlayer* player = CurrentPlayer(); player && !player->inapp_bought) {
        player->inapp_bought = true;
        HideBanner();
    }
    SaveGameState();
}

// The answer itself is ignored: whichever button closes the confirmation, the goods are handed
// over. The first argument is the game pointer given to OpenConfirm, so the game must outlive that
// window.
void gcGame::OnPurchaseAnswerThunk(intptr_t game, int32_t)
{
    reinterpret_cast<gcGame*>(game)->OnBuy();
}

void gcGame::OnBuy()
{
    if (m_lastPurchase)
        OnBuy(m_lastPurchase->name);
}

void gcGame::RefillAllHearts(gcPlayer& player)
{
    player.health.stamps.clear();
    // The refill is repeated until RefillHeart reports false, so the loop relies on it doing so
    // once nothing is left to refill.
    while (player.health.RefillHeart()) {
    }
}

void gcGame::OnBuy(const std::string& name)
{
    gcPlayer* player = CurrentPlayer();
    if (StartsWith(name, "pack")) {
        const bool openAtOnce = EditionFlag("unlock_pack_immediately");
        for (const auto& pack : m_services.packManager.GetPackList(KCPackManager::kPackList)) {
            // The search goes on after a match, so one product can unlock several packs that carry
            // the same "inapp" text.
            if (pack->GetText("inapp") != name)
                continue;
            pack->properties.SetBool("is_lock", false);
            if (openAtOnce) {
                // Opening goes beyond unlocking: with the edition's flag the pack and its first
                // level are opened, and the later levels stay as they were. A pack without levels
                // has no front element, hence the check.
                pack->properties.SetBool("is_open", true);
                if (!pack->GetLevels().empty())
                    pack->GetLevels().front()->properties.SetBool("is_open", true);
            }
        }
        if (KCWindow* packs = FindWindow("Packs"))
            packs->Refresh();
    } else if (name == "life_refill") {
        // The exact name is tested before the "life" prefix below, which would match "life_refill"
        // as well and take it for an item purchase.
        if (player)
            RefillAllHearts(*player);
    } else if (StartsWith(name, "life")) {
        const KCStoreItem* item = FindStoreItemForPlayer("life");
        // An item without a "value" property, or with a negative one, changes nothing: no count,
        // no refill and no trophy.
        if (player && item && item->KCPropertyMap::Find("value") && item->GetValue() >= 0) {
            // The item's value replaces the count instead of being added to it: a player with 5
            // who buys an item of value 7 ends with 7.
            player->SetItemCount("life", item->GetValue());
            RefillAllHearts(*player);
            CheckAndAward(kLivesTrophy, KS_TROPHY_VALUE::Int("", player->GetItemCount("life")));
        }
    } else if (StartsWith(name, "error")) {
        const KCStoreItem* item = FindStoreItemForPlayer("error");
        if (player && item && item->GetValue() >= 0) {
            // The new count is stored before the command runs, so whatever the command starts
            // already finds it.
            player->SetItemCount("error", item->GetValue());
            ExecuteCommand("gameplay::buy::error");
        }
    } else if (name == kSecondChance) {
        // The command runs even without a player; only the heart needs one.
        ExecuteCommand("gameplay::buy::secondchance");
        if (player)
            (void)player->health.RefillHeart();
    }
    if (KCWindow* shop = FindWindow("Shop"))
        shop->Refresh();
    // The goods arrive after the purchase's own save, once its window is answered.
    SaveGameState();
}

KCStoreItem* gcGame::FindStoreItemForPlayer(const std::string& name) const
{
    // The lookup depends on how many of the item the player already has, so the same name can lead
    // to another item after a purchase. Without a player there is no count to look up, and the
    // result is null.
    const KCPlayer* player = m_services.playerManager.GetCurrentPlayer();
    if (!player)
        return nullptr;
    // The catalogue hands out its items read-only; the host's callers may adjust an offer.
    return const_cast<KCStoreItem*>(
        m_services.storeCatalogue.Find(name, player->GetItemCount(name)));
}

// --- the ad networks -------------------------------------------------------------------------

void gcGame::OnCurrencyEarned(int amount, int)
{
    // A network's word is all there is: an amount no offer could pay is not believed.
    if (amount <= 0 || amount > kMaxEarnedCurrency)
        return;
    gcPlayer* player = CurrentPlayer();
    if (!player)
        return;
    player->AddStatistic("money", amount);
    SaveGameState();
}

void gcGame::OnFullscreenAdOpened(int)
{
    // OnFullscreenAdClosed is the counterpart: it asks for the banner again and restores the
    // volumes muted here.
    HideBanner();
    MuteSoundGroups(m_services);
}

void gcGame::OnAdEvent3(int)
{
    HideBanner();
}

void gcGame::OnFullscreenAdClosed(int network)
{
    // The puzzle resumes even if no wrapper is registered for the network that reported the
    // closing.
    m_gameplay->Resume();
    if (KIAdWrapper* wrapper = m_ads ? m_ads->Find(network) : nullptr)
        wrapper->OnAdClosed();
    ShowBanner();
    RequestVideo();
    ApplyPlayerVolumes(m_services);
}

void gcGame::OnAdLoaded(int network, int kind, int)
{
    KIAdWrapper* wrapper = m_ads ? m_ads->Find(network) : nullptr;
    if (!wrapper)
        return;
    const bool levelLoaded = m_gameplay->IsLoaded();
    if (kind == KIAdWrapper::kBanner) {
        // While a level is loaded, a banner appears only in editions with "gameplay_ad". Players
        // who have bought something get none in either case.
        if (!PlayerBoughtInapp() && (!levelLoaded || EditionFlag("gameplay_ad")))
            wrapper->ShowAd(KIAdWrapper::kBanner, "");
    } else if (kind == KIAdWrapper::kFullscreen) {
        // A full-screen ad that arrives once a level is loaded is not shown. Buyers are spared
        // too, except from kNetworkChartboost, the one network ShowAdAtPlacement queues for
        // "start_game" without looking at purchases.
        if (!levelLoaded && (!PlayerBoughtInapp() || network == kNetworkChartboost))
            wrapper->ShowAd(KIAdWrapper::kFullscreen, "");
    }
}

void gcGame::OnOfferAvailable(int, int)
{
    // No network of this build offers anything, so the offer wall has nothing to add.
}

bool gcGame::PlayerBoughtInapp() const
{
    const gcPlayer* player = CurrentPlayer();
    return player && player->inapp_bought;
}

void gcGame::AskNextNetwork(std::vector<int32_t>& queue, int32_t kind, const std::string& placement)
{
    // Ids are taken from the back, and one without a wrapper is dropped for the next. The loop
    // ends at the first network asked, so the remaining ids wait in the caller's queue for the
    // next call.
    while (!queue.empty()) {
        const int32_t id = queue.back();
        queue.pop_back();
        if (KIAdWrapper* wrapper = m_ads ? m_ads->Find(id) : nullptr) {
            wrapper->LoadAd(kind, placement);
            return;
        }
    }
}

void gcGame::ShowAdAtPlacement(const std::string& placement)
{
    // Until the Game Center result is in, no network is asked. The flag makes OnGameCenterResultA
    // request the "start_game" placement later.
    if (!m_gameCenterAnswered) {
        m_startAdPending = true;
        return;
    }
    // Only networks with a wrapper enter the queue, so an empty queue below means there is nobody
    // to ask.
    auto appendRegistered = [this](int32_t id) {
        if (m_ads && m_ads->Find(id))
            m_fullscreenAdQueue.push_back(id);
    };
    if (placement == "start_game") {
        // The start placement adds its network whatever the queue holds. The others refill only an
        // empty queue, so with all three networks registered one refill serves three placements,
        // one network each.
        appendRegistered(kNetworkChartboost);
    } else if (EditionFlag("free") && !PlayerBoughtInapp() && m_fullscreenAdQueue.empty()) {
        for (const int32_t id : {kNetworkChartboost, kNetworkAdmob, kNetworkIadFullscreen})
            appendRegistered(id);
    }
    if (m_fullscreenAdQueue.empty())
        return;
    Shuffle(m_fullscreenAdQueue);
    AskNextNetwork(m_fullscreenAdQueue, KIAdWrapper::kFullscreen, placement);
}

void gcGame::ShowBanner()
{
    if (PlayerBoughtInapp())
        return;
    HideBanner();
    if (m_bannerAdQueue.empty()) {
        if (m_ads && m_ads->Find(kNetworkAdmob))
            m_bannerAdQueue.push_back(kNetworkAdmob);
        // The shuffle comes before kNetworkIad is added, which keeps that id at the back, where
        // AskNextNetwork takes first. A queue of 2 and 0 asks network 0 now and network 2 on the
        // next call, or at once if 0 has no wrapper.
        Shuffle(m_bannerAdQueue);
        if (Platform() == kTouchPlatformWithIad)
            m_bannerAdQueue.push_back(kNetworkIad);
    }
    AskNextNetwork(m_bannerAdQueue, KIAdWrapper::kBanner, "");
}

void gcGame::HideBanner()
{
    if (KIAdWrapper* wrapper = m_ads ? m_ads->Find(kNetworkAdmob) : nullptr)
        wrapper->HideAd(KIAdWrapper::kBanner, "");
}

void gcGame::RequestVideo()
{
    if (KIAdWrapper* wrapper = m_ads ? m_ads->Find(kNetworkAdcolony) : nullptr)
        wrapper->LoadVideo("");
}

void gcGame::OnGameCenterResultA()
{
    // Both results, A and B, end up here: what counts is that an answer came, not which one.
    m_gameCenterAnswered = true;
    if (m_startAdPending)
        ShowAdAtPlacement("start_game");
}

void gcGame::OnGameCenterResultB()
{
    OnGameCenterResultA();
}

// --- players -----------------------------------------------------------------------------------

void gcGame::SetSystemCursorVisible(bool visible)
{
    KIPlatform* platform = GetPlatform();
    if (!platform)
        return;
    if (visible) {
        // One call may not be enough, because ShowCursor returns a running counter, as the Windows
        // function of that name does. Each loop pushes it past zero, to at least 1 for visible and
        // at most -2 for hidden.
        while (platform->ShowCursor(true) < 1) {
        }
    } else {
        while (platform->ShowCursor(false) > -2) {
        }
    }
}

void gcGame::OnCurrentPlayerChanged(KCPlayerManager*, KCPlayer* player)
{
    // A null player leaves the cursor, volumes and pack progress of the previous one in place.
    if (!player)
        return;
    if (!m_config.IsMobilePlatform())
        ApplyCursorChoice(player->game_cursor);
    // The video mode belongs to the main thread: a player chosen while loading keeps the
    // mode start-up set, which read the same setting.
    if (OnMainThread())
        ApplyFullscreen(m_config);
    SetGroupVolume("music", player->music_volume);
    SetGroupVolume("sounds", player->sound_volume);
    // The packs take over this player's progress before the trophies are recomputed, so nothing
    // read from the packs there belongs to the previous player.
    m_services.packManager.ApplyProgress(player);
    RecomputeTrophies(player);
    // Only the current player's statistics are announced.
    for (const auto& other : m_services.playerManager.GetPlayers())
        if (auto* profile = dynamic_cast<gcPlayer*>(other.get()))
            profile->statistic.SetListener(0, nullptr);
    // This has to follow the loop above, which clears the new player's listener too when that
    // player is in the list.
    if (auto* profile = dynamic_cast<gcPlayer*>(player))
        profile->statistic.SetListener(reinterpret_cast<intptr_t>(this),
                                       &gcGame::OnStatisticChangedThunk);
    RefreshAllWindows();
}

void gcGame::OnPlayersLoaded(KCPlayerManager* manager)
{
    // The default player is made only when the list is empty, and as its first entry CreatePlayer
    // also selects it.
    if (EditionFlag("default_player") && manager->GetPlayers().empty())
        (void)CreatePlayer(L"player");
    // The template's cursor and volumes below apply only while nobody is selected.
    if (manager->GetCurrentPlayer())
        return;
    if (!m_config.IsMobilePlatform())
        ApplyCursorChoice(m_playerTemplate.game_cursor);
    SetGroupVolume("music", m_playerTemplate.music_volume);
    SetGroupVolume("sounds", m_playerTemplate.sound_volume);
}

gcPlayer* gcGame::CreatePlayer(const std::wstring& name)
{
    KCPlayerManager& players = m_services.playerManager;
    // Names are unique: a taken one yields null and adds nothing.
    if (players.FindPlayer(name))
        return nullptr;
    auto created = std::make_unique<gcPlayer>(m_playerTemplate);
    created->name = name;
    auto* added = static_cast<gcPlayer*>(players.AddPlayer(std::move(created)));
    // Only the first player is selected automatically; later ones are added and the current player
    // stays.
    if (players.GetPlayers().size() == 1)
        (void)players.SelectPlayer(*added);
    return added;
}

void gcGame::LoseHeart()
{
    gcPlayer* player = CurrentPlayer();
    if (!EditionFlag("heart") || !player || CurrentPackIsTutorial())
        return;
    // Saved only when LoseHeart reports that a heart really went.
    if (player->health.LoseHeart())
        SaveGameState();
}

void gcGame::SubmitLeaderboardScores()
{
    const gcPlayer* player = CurrentPlayer();
    if (!player)
        return;
    // No score service is attached to this build: the values are worked out and go nowhere.
    (void)m_services.leaderboardTable.GetId("Score");
    (void)player->GetStatistic("money_max");
    (void)m_services.leaderboardTable.GetId("Stars");
    (void)m_services.packManager.GetStarCount();
}

void gcGame::Quit()
{
    // This only clears the flag and returns, so code after a call to Quit still runs.
    if (g_engine)
        g_engine->runFlag = false;
}

} // namespace KAV
