#pragma once
// What the purchase service reports to the game.

namespace KAV {

struct KS_IGP_PRODUCT;

class KC_IGP_DELEGATE {
public:
    virtual void OnProductsReady() = 0;
    virtual void OnPurchaseStarted() = 0;
    // The product may be null: the service does not always say which purchase ended.
    virtual void OnPurchaseFinished(KS_IGP_PRODUCT* product, bool succeeded) = 0;
    virtual void OnPurchaseSucceeded(KS_IGP_PRODUCT* product) = 0;

protected:
    ~KC_IGP_DELEGATE() = default;
};

} // namespace KAV
