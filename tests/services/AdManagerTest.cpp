/*
 * Checks that ad network names map to fixed numbers, and that a registry loaded from XML stays
 * empty for entries without a usable network.
 */
#include <gtest/gtest.h>

#include "engine/services/KCAdManager.h"
#include "tests/services/ServicesFixture.h"

namespace KAV {
namespace {

using testing::ParseInto;

TEST(AdNetworks, NamesGiveTheirNumbers)
{
    EXPECT_EQ(AdNetworkIdFromName("iad"), 0);
    EXPECT_EQ(AdNetworkIdFromName("admob"), 2);
    EXPECT_EQ(AdNetworkIdFromName("unityads"), 11);
    // Matching is case-sensitive: "admob" gives 2, but "AdMob" falls to 13, the number that
    // unknown names share.
    EXPECT_EQ(AdNetworkIdFromName("AdMob"), 13);
    EXPECT_EQ(AdNetworkIdFromName("unknown"), 13);
}

TEST(AdNetworks, TheTestWrapperNeverJoinsTheRegistry)
{
    pugi::xml_document document;
    KCAdManager registry;
    EXPECT_TRUE(registry.Load(ParseInto(document, R"(<ad>
        <network><param key="name" value="admob"/><param key="app" value="x"/></network>
        <network><param key="name" value="admob"/></network>
        <network><param key="name" value="unknown"/></network>
        <network/>
    </ad>)")));
    EXPECT_EQ(registry.NetworkCount(), 0u);
    EXPECT_EQ(registry.Find(2), nullptr);
    // Number 2 still yields a wrapper although loading its two entries registered nothing.
    EXPECT_NE(registry.CreateWrapper(2), nullptr);
    EXPECT_EQ(registry.CreateWrapper(12), nullptr);
    EXPECT_EQ(registry.CreateWrapper(13), nullptr);
    EXPECT_TRUE(registry.Load(pugi::xml_node()));
}

} // namespace
} // namespace KAV
