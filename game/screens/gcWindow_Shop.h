#pragma once
// The shop: the player's money and a paged grid of the goods of the store catalogue, bought
// for money or, in editions with in-app purchases, through the purchase service. Over a
// running level it pauses the level while it is open.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/gListener.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KIPagesDelegate.h"

namespace KAV {

class KCEventDispatcher;
class KCPages;
class KCProperty;
class KCStoreItem;

class gcWindow_Shop : public KCWindow, public KIPagesDelegate, public gListener {
public:
    static constexpr int32_t kCloseId = 1;
    static constexpr int32_t kMoneyLabelId = 2;
    static constexpr int32_t kShopActionId = 7;
    static constexpr int32_t kOfferwallId = 9;

    gcWindow_Shop();
    ~gcWindow_Shop() override;

    void OnLoadXml(const pugi::xml_node& window) override;
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnHideEnd() override;
    void Refresh() override;
    void OnButton(int32_t widgetId) override;

    [[nodiscard]] std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node& node,
                                                          int32_t index) override;
    void OnItemClicked(KCPagesItem* item) override;

    void OnPropertyChanged(std::string key, const KCProperty* value);
    void RefreshShop();
    void Buy(const KCStoreItem& entry);

    [[nodiscard]] KCPages& Grid() const { return *m_grid; }

private:
    void BuyWithMoney(const KCStoreItem& entry);

    KCPages* m_grid; // in the object list, which owns it
    KCEventDispatcher* m_dispatcher;
};

// What a bought heart good does beyond its count: "life_refill" fills every heart slot,
// "life" (more slots, whose count the buyer has set) fills them too and may earn the
// trophy for lives. Other goods change nothing here.
void ApplyHeartPurchase(const std::string& name);

} // namespace KAV
