// What the puzzle screen asks of the game: hearts, the current player's statistics, the hint
// trophy and the purchase service.

#include "engine/core/Utf8.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "game/gameplay/gcGameplay.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"

namespace KAV {

bool gcGame::ShowLevelResult(const std::string& windowName, const gcLevelResult& result)
{
    // A missing window and a window of another type both end as null here, so false covers both
    // cases.
    auto* finish = dynamic_cast<gcWindow_GameFinish*>(FindWindow(windowName));
    if (!finish)
        return false;
    finish->ShowResult(result);
    return true;
}

bool gcGame::IsLevelLoaded() const
{
    return m_gameplay && m_gameplay->IsLoaded();
}

bool gcGame::IsLevelPaused() const
{
    return m_gameplay && m_gameplay->IsPaused();
}

bool gcGame::IsBoardMoveUnderway() const
{
    // The board is asked only after IsLoaded, so without a level the answer is false and Board()
    // isn't touched.
    return m_gameplay && m_gameplay->IsLoaded() && m_gameplay->Board().IsMoveUnderway();
}

bool gcGame::CanRefillHints() const
{
    return m_gameplay && m_gameplay->CanRefillHints();
}

void gcGame::SetFullscreenSetting(bool fullscreen)
{
    m_config.SetFullscreenSetting(fullscreen);
}

bool gcGame::HasHeartsLeft() const
{
    // Without hearts in the edition, or without a player to count them, nothing runs out.
    const gcPlayer* player = CurrentPlayer();
    if (!EditionFlag("heart") || !player)
        return true;
    return player->health.count > 0;
}

void gcGame::AddStatistic(const std::string& key, int32_t amount)
{
    // Without a current player the amount is dropped, not kept for whoever is chosen later.
    if (gcPlayer* player = CurrentPlayer())
        player->AddStatistic(key, amount);
}

void gcGame::ResetStatistic(const std::string& key)
{
    if (gcPlayer* player = CurrentPlayer())
        player->ResetStatistic(key);
}

float gcGame::GetStatistic(const std::string& key) const
{
    return StatisticFloat(key);
}

void gcGame::SetStatistic(const std::string& key, float value)
{
    if (gcPlayer* player = CurrentPlayer())
        player->statistic.SetFloat(key, value);
}

bool gcGame::HasProduct(const std::string& product) const
{
    // An edition whose "inapp" text is empty sells nothing, even if the service lists the product
    // as available.
    if (!m_purchases || EditionText("inapp").empty())
        return false;
    const KS_IGP_PRODUCT* found = m_purchases->FindByName(product);
    return found && found->available;
}

std::wstring gcGame::ProductPrice(const std::string& product) const
{
    // The price needs neither the edition's "inapp" text nor availability, so a product HasProduct
    // refuses may still show one. An unknown product gives an empty string.
    const KS_IGP_PRODUCT* found = m_purchases ? m_purchases->FindByName(product) : nullptr;
    return found ? Utf8ToWide(found->priceText) : std::wstring();
}

bool gcGame::Purchase(const std::string& product)
{
    // HasProduct has already proved that m_purchases exists and that FindByName finds the product,
    // so the lines below use both without a check. True means only that the request went out; the
    // result arrives through OnPurchaseSucceeded and OnPurchaseFinished.
    if (!HasProduct(product) || !m_purchases->GetWrapper())
        return false;
    m_purchases->GetWrapper()->Purchase(m_purchases->FindByName(product)->productId);
    return true;
}

} // namespace KAV
