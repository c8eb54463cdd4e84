#pragma once
// The pack list: the regular packs in a paged grid, each open (its stars out of the possible)
// or closed (the stars it needs). An open pack leads to its level list; a locked one offers to
// unlock it with money or, in free editions, through the purchase service; a closed, unlocked
// one only says so.

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCPagesItem.h"
#include "engine/gui/KIPagesDelegate.h"

namespace KAV {

class KCPack;
class KCPages;
class gcPackItem;

class gcWindow_Pack : public KCWindow, public KIPagesDelegate {
public:
    static constexpr const char* kType = "TWindow_Pack";
    static constexpr const char* kTitleWindow = "Pack_Title";
    static constexpr const char* kBuyWindow = "confirm_pack_buy";
    static constexpr const char* kNoMoneyWindow = "confirm_pack_buy_dont_have_money";
    static constexpr const char* kClosedWindow = "confirm_pack_is_close";
    static constexpr int32_t kOfferwallNetwork = 9;

    // The grid joins the object list.
    gcWindow_Pack();
    // Takes the packs out of the grid's hands first: they belong to the pack registry.
    ~gcWindow_Pack() override;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    // "pages": the grid file ("file") and the page indicator's id ("gui").
    void OnLoadXml(const pugi::xml_node& window) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnHideBegin() override;
    void Refresh() override;
    void OnButton(int32_t) override {}

    // KIPagesDelegate: the grid file holds no items of its own.
    [[nodiscard]] std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node&, int32_t) override
    {
        return nullptr;
    }
    void OnItemClicked(KCPagesItem* item) override;

    void RefreshPacks();
    static void OnBuyWithMoneyAnswer(intptr_t window, int32_t answer);
    static void OnBuyInAppAnswer(intptr_t window, int32_t answer);

    [[nodiscard]] KCPages& GetGrid() const { return *m_grid; }
    [[nodiscard]] const std::string& GetSelectedPack() const { return m_selectedPack; }
    // The grid's entries in grid order.
    [[nodiscard]] std::vector<gcPackItem*> Items() const;

private:
    [[nodiscard]] KCPack* SelectedPack() const;
    void OfferPurchase(const KCPack& pack);
    void BuyWithMoney();

    std::unique_ptr<KCPages> m_grid;
    std::string m_selectedPack;
    int32_t m_pageNumberId = 0;
};

} // namespace KAV
