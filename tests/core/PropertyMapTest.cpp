/*
 * Checks a property that keeps one setting as signed, unsigned, float, text and vector at the same
 * time, and a map of such properties by key. Setting one form refreshes the others, so the tests
 * mostly read fields other than the one they set. When an existing entry changes, the map calls
 * its listener with user data, the key and the entry's address, and ListenLog records that. The
 * remaining tests take maps through pugixml nodes and back, and swap the global map pointer for a
 * local one.
 */
#include "engine/core/KCPropertyMap.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace KAV {
namespace {

TEST(PropertyTest, SetTextFillsEveryField)
{
    KCProperty p;
    // The scalar fields take the leading number, 3, while the vector takes both.
    p.SetText("3 4");
    EXPECT_EQ(p.intValue, 3);
    EXPECT_EQ(p.uintValue, 3u);
    EXPECT_EQ(p.floatValue, 3.0f);
    EXPECT_EQ(p.text, "3 4");
    EXPECT_EQ(p.vector.x, 3.0f);
    EXPECT_EQ(p.vector.y, 4.0f);

    p.SetText("7");
    // A single number makes no pair, so the vector falls back to zero; it neither keeps 3 and 4
    // nor becomes (7, 0).
    EXPECT_EQ(p.vector.x, 0.0f);
    EXPECT_EQ(p.vector.y, 0.0f);

    p.SetText("abc");
    // Text without a leading number clears the 7 from before instead of leaving it.
    EXPECT_EQ(p.intValue, 0);
    EXPECT_EQ(p.uintValue, 0u);
    EXPECT_EQ(p.floatValue, 0.0f);
}

TEST(PropertyTest, NumericSettersFillEveryField)
{
    KCProperty p;
    // Gives the vector a value other than zero, so the check below proves that SetInt clears it.
    p.SetText("1 2");
    p.SetInt(-1);
    // The bits are kept: -1 wraps to the largest 32-bit value, while the float keeps the sign.
    EXPECT_EQ(p.uintValue, 0xFFFFFFFFu);
    EXPECT_EQ(p.floatValue, -1.0f);
    EXPECT_EQ(p.text, "-1");
    EXPECT_EQ(p.vector.x, 0.0f);

    p.SetUInt(3000000000u);
    // The value is above INT32_MAX and wraps: 3000000000 - 4294967296 = -1294967296.
    EXPECT_EQ(p.intValue, static_cast<int32_t>(3000000000u));
    EXPECT_EQ(p.floatValue, 3e9f);
    EXPECT_EQ(p.text, "3000000000");

    p.SetFloat(-2.75f);
    // Cut towards zero, so -2.75 gives -2 and not -3.
    EXPECT_EQ(p.intValue, -2);
    EXPECT_EQ(p.text, "-2.75");
    p.SetFloat(1e20f); // beyond the integers: saturates instead of overflowing
    EXPECT_EQ(p.intValue, INT32_MAX);
    EXPECT_EQ(p.uintValue, UINT32_MAX);

    p.SetBool(true);
    EXPECT_EQ(p.intValue, 1);
    EXPECT_EQ(p.uintValue, 1u);
    EXPECT_EQ(p.floatValue, 1.0f);
    EXPECT_EQ(p.text, "1");
    EXPECT_TRUE(p.GetBool());
}

// Records every listener call.
struct ListenLog {
    struct Call {
        // Carries the address of the log, because the listener is a plain function and has no
        // object of its own.
        intptr_t userData;
        std::string key;
        const KCProperty* property;
    };
    std::vector<Call> calls;

    static void Listen(intptr_t userData, const std::string& key, KCProperty* property)
    {
        // Valid only while the log lives at the address given to SetListener.
        reinterpret_cast<ListenLog*>(userData)->calls.push_back({userData, key, property});
    }
};

class PropertyMapListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the listener is installed, so the tests start with one existing entry and an
        // empty log.
        map.SetInt("a", 1);
        map.SetListener(reinterpret_cast<intptr_t>(&log), &ListenLog::Listen);
    }

    KCPropertyMap map;
    ListenLog log;
};

TEST_F(PropertyMapListenerTest, ChangesOfExistingEntriesNotifyOnceExceptSetBool)
{
    map.SetBool("a", true);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(map.Find("a")->intValue, 1);
    EXPECT_EQ(map.Find("a")->text, "1");

    // Five setters on a key that exists, so five calls are expected, in whichever form the value
    // arrives.
    map.SetInt("a", 2);
    map.SetUInt("a", 3);
    map.SetFloat("a", 4.0f);
    map.SetText("a", "5");
    map.SetTextString("a", "6");
    ASSERT_EQ(log.calls.size(), 5u);
    for (const auto& call : log.calls) {
        EXPECT_EQ(call.userData, reinterpret_cast<intptr_t>(&log));
        EXPECT_EQ(call.key, "a");
        // The listener gets the entry inside the map, not a copy, and the entry keeps its address
        // while its value changes.
        EXPECT_EQ(call.property, map.Find("a"));
    }
    EXPECT_EQ(map.Find("a")->intValue, 6);
}

TEST_F(PropertyMapListenerTest, InsertionsAreNotHeard)
{
    map.SetInt("b", 1);
    map.SetText("c", "x");
    map.SetName("level");
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(map.Find("name")->text, "level");
    // A new entry is tied to its map although the insertion was silent; without that tie, later
    // changes could not reach the listener.
    EXPECT_EQ(map.Find("b")->owner, reinterpret_cast<intptr_t>(&map));
    EXPECT_EQ(map.Find("b")->onChange, &KCProperty::OnChanged);
}

TEST_F(PropertyMapListenerTest, ACopyNotifiesTheCopysListenerOnly)
{
    KCPropertyMap copy(map);
    ListenLog copyLog;
    copy.SetListener(reinterpret_cast<intptr_t>(&copyLog), &ListenLog::Listen);
    copy.SetInt("a", 9);
    EXPECT_TRUE(log.calls.empty());
    ASSERT_EQ(copyLog.calls.size(), 1u);
    // The copied entry must point back to the copy. If it still named the old map as its owner,
    // this change would be heard in the first log.
    EXPECT_EQ(copyLog.calls[0].property, copy.Find("a"));
    EXPECT_EQ(map.Find("a")->intValue, 1);

    // The copy also takes the listener: until replaced, it tells the same user data.
    KCPropertyMap assigned;
    assigned = map;
    assigned.SetInt("a", 5);
    ASSERT_EQ(log.calls.size(), 1u);
    // The user data is the same, but the entry reported is the one in the assigned map.
    EXPECT_EQ(log.calls[0].property, assigned.Find("a"));
}

TEST_F(PropertyMapListenerTest, APropertyCopiedOutOfTheMapBelongsToNoMap)
{
    // Copying a property drops the link to the map, so the change below stays private to this
    // object.
    KCProperty outside = *map.Find("a");
    EXPECT_EQ(outside.owner, 0);
    EXPECT_EQ(outside.onChange, nullptr);
    outside.SetInt(7);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(outside.intValue, 7);
}

TEST(PropertyMapXmlTest, LoadTakesBooleansOnlyFromExactTexts)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<settings>"
                                "<param key='on' value='true'/>"
                                "<param key='off' value='false'/>"
                                "<param key='capital' value='True'/>"
                                "<!-- a comment is no entry -->"
                                "<anything key='size' value='3 4'/>"
                                "<param value='no key'/>"
                                "<param key='novalue'/>"
                                "</settings>"));
    KCPropertyMap map;
    map.SetText("kept", "old");
    map.LoadXml(doc.child("settings"));

    // Six elements become entries, including those lacking a key or a value, and "kept" makes
    // seven; the XML comment does not count.
    EXPECT_EQ(map.GetEntries().size(), 7u);
    EXPECT_EQ(map.Find("on")->intValue, 1);
    // An exact true is stored as a boolean, so its text becomes "1" and the original word is gone.
    EXPECT_EQ(map.Find("on")->text, "1");
    EXPECT_EQ(map.Find("off")->intValue, 0);
    EXPECT_EQ(map.Find("off")->text, "0");
    // A capital letter makes it ordinary text, which is kept as written and has no number in it.
    EXPECT_EQ(map.Find("capital")->text, "True");
    EXPECT_EQ(map.Find("capital")->intValue, 0);
    // The element is not called param, so the name of the element plays no part in loading.
    EXPECT_EQ(map.Find("size")->vector.y, 4.0f);
    EXPECT_EQ(map.Find("")->text, "no key");
    EXPECT_EQ(map.Find("novalue")->text, "");
    // Loading adds to what the map holds and does not clear it first.
    EXPECT_EQ(map.Find("kept")->text, "old");

    map.LoadXml(pugi::xml_node()); // a null node loads nothing
    EXPECT_EQ(map.GetEntries().size(), 7u);
}

TEST(PropertyMapXmlTest, SaveWritesParamsInKeyOrderAndRoundTrips)
{
    pugi::xml_document in;
    ASSERT_TRUE(in.load_string("<m><param key='z' value='true'/><param key='a' value='1.5'/></m>"));
    KCPropertyMap map;
    map.LoadXml(in.child("m"));

    pugi::xml_document out;
    map.SaveXml(out.append_child("m"));
    const pugi::xml_node first = out.child("m").first_child();
    EXPECT_STREQ(first.name(), "param");
    // The input had z first; the output follows the keys.
    EXPECT_STREQ(first.attribute("key").value(), "a");
    EXPECT_STREQ(first.attribute("value").value(), "1.5");
    EXPECT_STREQ(first.next_sibling().attribute("key").value(), "z");
    // Loaded from true, saved as "1": the round trip keeps the value but not the spelling.
    EXPECT_STREQ(first.next_sibling().attribute("value").value(), "1");

    KCPropertyMap reloaded;
    reloaded.LoadXml(out.child("m"));
    EXPECT_EQ(reloaded.Find("z")->intValue, 1);
    EXPECT_EQ(reloaded.Find("a")->floatValue, 1.5f);
}

TEST(GlobalPropertyTest, SetsOnTheGlobalMapWhenThereIsOne)
{
    KCPropertyMap* const saved = g_propertyMap;
    g_propertyMap = nullptr;
    SetGlobalProperty("k", "v"); // no global map: nothing happens
    KCPropertyMap global;
    g_propertyMap = &global;
    SetGlobalProperty("k", "12");
    // Put back before the assertion, because a failed ASSERT leaves the test at once and the
    // pointer would go on naming a local map that is gone.
    g_propertyMap = saved;
    ASSERT_NE(global.Find("k"), nullptr);
    EXPECT_EQ(global.Find("k")->intValue, 12);
}

} // namespace
} // namespace KAV
