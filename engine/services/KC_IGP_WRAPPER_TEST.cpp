/*
 * Simulates a store with a timer. Purchase remembers the product in m_current and queues a sleep
 * bot; Update runs the bots, and the callback leads through OnPurchaseTimer to FinishPurchase,
 * which tells the delegate. m_current doubles as the busy flag, so Init must have stored a manager
 * and m_current must be null before a purchase can start.
 */
#include "engine/services/KC_IGP_WRAPPER_TEST.h"

#include "engine/core/StringUtils.h"
#include "engine/scene/KC_BOT_SLEEP.h"
#include "engine/services/KC_IGP_DELEGATE.h"
#include "engine/services/KC_IGP_MANAGER.h"

namespace KAV {

KC_IGP_WRAPPER_TEST::KC_IGP_WRAPPER_TEST()
{
    // The object's address travels as an integer, which the static OnPurchaseTimer casts back.
    m_purchaseCallback.userData = reinterpret_cast<intptr_t>(this);
    m_purchaseCallback.function = &KC_IGP_WRAPPER_TEST::OnPurchaseTimer;
}

KC_IGP_WRAPPER_TEST::~KC_IGP_WRAPPER_TEST()
{
    // Queued bots were given the address of m_purchaseCallback, which is destroyed before m_bots,
    // so they are deleted while it still exists.
    m_bots.DeleteAll();
}

void KC_IGP_WRAPPER_TEST::RequestProducts()
{
    if (m_manager == nullptr)
        return;
    for (KS_IGP_PRODUCT& product : m_manager->GetProducts()) {
        product.available = true;
        product.priceValue = 0.0;
        product.priceValueText = FloatToString(0.0f);
        product.priceText = kPriceText;
    }
    if (KC_IGP_DELEGATE* delegate = m_manager->GetDelegate())
        delegate->OnProductsReady();
}

void KC_IGP_WRAPPER_TEST::Purchase(const std::string& productId)
{
    // A second purchase would take over the one running, whose timer would then report
    // a purchase of nothing.
    if (m_manager == nullptr || m_current != nullptr)
        return;
    KS_IGP_PRODUCT* product = m_manager->FindByProductId(productId);
    if (product == nullptr)
        return;
    KC_IGP_DELEGATE* delegate = m_manager->GetDelegate();
    if (delegate == nullptr)
        return;
    // Set before the delegate is told, so a Purchase made from inside OnPurchaseStarted is
    // refused.
    m_current = product;
    delegate->OnPurchaseStarted();
    m_bots.Add(new KC_BOT_SLEEP(kPurchaseSeconds, &m_purchaseCallback));
}

void KC_IGP_WRAPPER_TEST::Update()
{
    m_bots.Update();
}

int KC_IGP_WRAPPER_TEST::OnPurchaseTimer(intptr_t wrapper)
{
    reinterpret_cast<KC_IGP_WRAPPER_TEST*>(wrapper)->FinishPurchase();
    return 0;
}

void KC_IGP_WRAPPER_TEST::FinishPurchase()
{
    // Cleared before reporting, so the delegate can start the next purchase from its handlers.
    KS_IGP_PRODUCT* product = m_current;
    m_current = nullptr;
    KC_IGP_DELEGATE* delegate = m_manager ? m_manager->GetDelegate() : nullptr;
    if (delegate == nullptr || product == nullptr)
        return;
    delegate->OnPurchaseSucceeded(product);
    delegate->OnPurchaseFinished(nullptr, true);
}

} // namespace KAV
