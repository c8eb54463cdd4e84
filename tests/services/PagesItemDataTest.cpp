#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/services/KCPagesItemData.h"

namespace KAV {
namespace {

std::unique_ptr<KCPagesItemData> ItemOf(const char* xml)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    return std::make_unique<KCPagesItemData>(document.document_element(), 0);
}

constexpr const char* kCell =
    R"(<level size="96 96"><GUI><IMAGE ID="1" TEXTURE="a.png"/></GUI></level>)";
constexpr const char* kOtherCell =
    R"(<level size="96 96"><GUI><IMAGE ID="1" TEXTURE="b.png"/></GUI></level>)";

// The levels of a pack repeat a few widget descriptions: equal ones are kept once and read
// by every item that has one, another stays apart, and an item keeps its own description
// whatever becomes of the others; the source document may go at once.
TEST(PagesItemDataTest, EqualDescriptionsAreKeptOnceAndOutliveTheirSources)
{
    auto first = ItemOf(kCell);
    auto second = ItemOf(kCell);
    auto other = ItemOf(kOtherCell);
    ASSERT_TRUE(first->GetGuiNode());
    EXPECT_EQ(first->GetGuiNode(), second->GetGuiNode());
    EXPECT_NE(first->GetGuiNode(), other->GetGuiNode());
    EXPECT_EQ(first->width, 96);

    first.reset();
    EXPECT_STREQ(second->GetGuiNode().child("IMAGE").attribute("TEXTURE").value(), "a.png");
    EXPECT_STREQ(other->GetGuiNode().child("IMAGE").attribute("TEXTURE").value(), "b.png");
    EXPECT_STREQ(second->GetGuiNode().name(), "GUI");
    EXPECT_FALSE(ItemOf(R"(<level size="1 1"/>)")->GetGuiNode());
}

} // namespace
} // namespace KAV
