/*
 * Loads product lists from XML text into the purchase manager and drives purchases through its
 * test wrapper. The fixture registers a recording delegate whose strings show both which callbacks
 * came and in what order. Time comes from the global frame delta, fixed at 0.1 seconds, so a
 * number of Update calls stands for a span of time. A load has to precede a purchase and reports
 * "ready" itself, which is why the purchase tests clear the recorded calls first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/KCFrameTimer.h"
#include "engine/services/KC_IGP_DELEGATE.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "engine/services/KC_IGP_WRAPPER_TEST.h"
#include "tests/services/ServicesFixture.h"

namespace KAV {
namespace {

using testing::ParseInto;

class RecordingDelegate : public KC_IGP_DELEGATE {
public:
    void OnProductsReady() override { calls.push_back("ready"); }
    void OnPurchaseStarted() override { calls.push_back("started"); }
    void OnPurchaseFinished(KS_IGP_PRODUCT* product, bool succeeded) override
    {
        // The finishing call arrives with a null product even after a success, so null gets a word
        // of its own here.
        calls.push_back(std::string("finished:") + (product ? product->name : "null") + ":" +
                        (succeeded ? "true" : "false"));
    }
    void OnPurchaseSucceeded(KS_IGP_PRODUCT* product) override
    {
        calls.push_back("succeeded:" + (product ? product->name : std::string("null")));
    }
    std::vector<std::string> calls;
};

class PurchaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.SetDelegate(&delegate);
        // The delta is a global shared with the rest of the program; the old value is put back in
        // TearDown.
        m_previousDelta = g_frameDelta;
        g_frameDelta = 0.1f;
    }
    void TearDown() override { g_frameDelta = m_previousDelta; }

    void Load(const std::string& text)
    {
        // A failed ASSERT leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(manager.Load(ParseInto(document, text), "default-key", nullptr));
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            manager.GetWrapper()->Update();
    }

    pugi::xml_document document;
    KC_IGP_MANAGER manager;
    RecordingDelegate delegate;

private:
    float m_previousDelta = 0.0f;
};

TEST_F(PurchaseTest, ProductsArePricedAsTestWithTheirKinds)
{
    Load(R"(<inapp><item name="hints" product_id="com.x.hints" type="Consumable"/>
        <item name="pack" product_id="com.x.pack" type="nonconsumable"/>
        <item name="odd" product_id="com.x.odd" type="subscription"/><item name="none"/>
        <other name="skipped"/></inapp>)");
    ASSERT_EQ(manager.GetProducts().size(), 4u);
    EXPECT_EQ(manager.FindByName("hints")->type, KS_IGP_PRODUCT::kConsumable);
    EXPECT_EQ(manager.FindByName("pack")->type, KS_IGP_PRODUCT::kNonConsumable);
    // An unknown type text and a missing type attribute both end as the other kind; neither drops
    // the product.
    EXPECT_EQ(manager.FindByName("odd")->type, KS_IGP_PRODUCT::kOtherKind);
    EXPECT_EQ(manager.FindByName("none")->type, KS_IGP_PRODUCT::kOtherKind);
    EXPECT_EQ(manager.FindByName("skipped"), nullptr);
    EXPECT_TRUE(manager.FindByProductId("com.x.pack")->available);
    EXPECT_EQ(manager.FindByProductId("com.x.pack")->priceText, "TEST");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(manager.GetWrapper()->GetApplicationKey(), "default-key");
}

TEST_F(PurchaseTest, TheFileKeyReplacesTheDefaultOneEvenWhenEmpty)
{
    Load(R"(<inapp app_key=""/>)");
    EXPECT_EQ(manager.GetWrapper()->GetApplicationKey(), "");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"ready"}));
    EXPECT_FALSE(manager.Load(pugi::xml_node(), "k", nullptr));
}

TEST_F(PurchaseTest, APurchaseSucceedsAfterTwoSecondsOfUpdates)
{
    Load(R"(<inapp><item name="hints" product_id="id.hints" type="c"/></inapp>)");
    delegate.calls.clear();
    manager.GetWrapper()->Purchase("id.hints");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"started"}));
    // 19 frames are 1.9 seconds, just short of the end; two more make 2.1. Checking on both sides
    // of 2.0 keeps the test clear of rounding in the summed floats.
    Frames(19);
    EXPECT_EQ(delegate.calls.size(), 1u);
    Frames(2);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"started", "succeeded:hints", "finished:null:true"}));
    // Three more seconds must not report the same purchase again.
    Frames(30);
    EXPECT_EQ(delegate.calls.size(), 3u);
}

TEST_F(PurchaseTest, UnknownProductsAndOverlappingPurchasesAreRefused)
{
    Load(R"(<inapp><item name="a" product_id="id.a"/><item name="b" product_id="id.b"/></inapp>)");
    delegate.calls.clear();
    manager.GetWrapper()->Purchase("id.missing");
    EXPECT_TRUE(delegate.calls.empty());

    manager.GetWrapper()->Purchase("id.a");
    manager.GetWrapper()->Purchase("id.b");
    // The request for id.b came while id.a was running: it is dropped, not queued, so 2.5 seconds
    // bring the three calls of id.a alone.
    Frames(25);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"started", "succeeded:a", "finished:null:true"}));
    manager.GetWrapper()->Purchase("id.b");
    Frames(25);
    EXPECT_EQ(delegate.calls.back(), "finished:null:true");
    // The first purchase filled entries 0 to 2, so the second has "started" at 3 and its success
    // at 4.
    EXPECT_EQ(delegate.calls[4], "succeeded:b");
}

TEST_F(PurchaseTest, WithoutADelegateNothingStarts)
{
    manager.SetDelegate(nullptr);
    Load(R"(<inapp><item name="a" product_id="id.a"/></inapp>)");
    manager.GetWrapper()->Purchase("id.a");
    // The cast is unchecked: it relies on the manager having made the test wrapper here.
    auto* wrapper = static_cast<KC_IGP_WRAPPER_TEST*>(manager.GetWrapper());
    EXPECT_FALSE(wrapper->IsPurchaseRunning());
}

} // namespace
} // namespace KAV
