#pragma once
// The purchase service of this build: every product is available at the price "TEST", and
// every purchase succeeds two seconds of game updates after it started. One purchase runs
// at a time: a second one asked for meanwhile is refused.

#include "engine/core/KS_CALLBACK.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "engine/services/KC_IGP_WRAPPER_I.h"

namespace KAV {

struct KS_IGP_PRODUCT;

class KC_IGP_WRAPPER_TEST : public KC_IGP_WRAPPER_I {
public:
    static constexpr float kPurchaseSeconds = 2.0f;
    static constexpr const char* kPriceText = "TEST";

    KC_IGP_WRAPPER_TEST();
    ~KC_IGP_WRAPPER_TEST() override;

    void RequestProducts() override;
    void ShopAction() override {}
    void Purchase(const std::string& productId) override;
    void Draw() override {}
    // Runs the purchase timer one frame (it reads the engine's frame delta).
    void Update() override;

    [[nodiscard]] bool IsPurchaseRunning() const { return m_current != nullptr; }

private:
    static int OnPurchaseTimer(intptr_t wrapper);
    void FinishPurchase();

    KS_IGP_PRODUCT* m_current = nullptr;
    KC_BOT_LIST m_bots;
    KS_CALLBACK m_purchaseCallback;
};

} // namespace KAV
