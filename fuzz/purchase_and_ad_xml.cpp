// Any bytes as the in-app purchase file and as the ad file: the products read and priced
// by the test service, a purchase of each run through its timer, and the networks tried.

#include "engine/platform/KCFrameTimer.h"
#include "engine/services/KCAdManager.h"
#include "engine/services/KC_IGP_DELEGATE.h"
#include "engine/services/KC_IGP_MANAGER.h"

#include <pugixml.hpp>

using namespace KAV;

namespace {

class CountingDelegate : public KC_IGP_DELEGATE {
public:
    void OnProductsReady() override {}
    void OnPurchaseStarted() override { ++started; }
    void OnPurchaseFinished(KS_IGP_PRODUCT*, bool) override {}
    void OnPurchaseSucceeded(KS_IGP_PRODUCT* product) override
    {
        if (product == nullptr)
            __builtin_trap(); // a success must name what was bought
        ++succeeded;
    }
    int started = 0;
    int succeeded = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    CountingDelegate delegate;
    KC_IGP_MANAGER purchases;
    purchases.SetDelegate(&delegate);
    purchases.Load(document.document_element(), "key", nullptr);
    g_frameDelta = 1.0f;
    for (const KS_IGP_PRODUCT& product : purchases.GetProducts()) {
        purchases.GetWrapper()->Purchase(product.productId);
        purchases.GetWrapper()->Purchase(product.productId);
        for (int i = 0; i < 3; ++i)
            purchases.GetWrapper()->Update();
    }
    if (delegate.started != delegate.succeeded)
        __builtin_trap(); // every started purchase ends once

    KCAdManager ads;
    ads.Load(document.document_element());
    if (ads.NetworkCount() != 0)
        __builtin_trap(); // the test wrapper never joins
    return 0;
}
