/*
 * Tests trophies from a single condition up to the manager that unlocks them. A condition compares
 * a reported value with its goal and gives a number, which is a degree of progress for some
 * operators and plain 0 or 1 for others. The manager reads trophies from XML, checks reported
 * values against their conditions and announces an unlock through the event dispatcher to the
 * listeners. The last part covers the recompute, which starts over when the player's name changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/gListener.h"
#include "engine/services/KCTrophyManager.h"
#include "tests/services/ServicesFixture.h"

namespace KAV {
namespace {

using testing::ParseInto;

// Builds a condition on the value "won". The type is set before the goal's text is read, since the
// same text means different things as a number and as a bool.
KS_TROPHY_CONDITION Condition(int32_t type, int32_t op, const char* value)
{
    KS_TROPHY_CONDITION condition;
    condition.name = "won";
    condition.valueType = type;
    condition.op = op;
    ReadConditionValue(condition, value);
    return condition;
}

// Wraps the table's double in the type under test; a type outside the three numeric ones becomes a
// bool, true for anything but 0.
KS_TROPHY_VALUE Reported(int32_t type, double value)
{
    switch (type) {
    case kTrophyFloat:
        return KS_TROPHY_VALUE::Float("won", static_cast<float>(value));
    case kTrophyInt:
        return KS_TROPHY_VALUE::Int("won", static_cast<int32_t>(value));
    case kTrophyUInt:
        return KS_TROPHY_VALUE::UInt("won", static_cast<uint32_t>(value));
    default:
        return KS_TROPHY_VALUE::Bool("won", value != 0.0);
    }
}

// One row: the goal as text, the value reported against it and the number Test must return.
struct Case {
    int32_t type;
    const char* op;
    const char* wanted;
    double reported;
    double result;
};

TEST(TrophyCondition, OperatorAndTypeTable)
{
    const std::vector<Case> cases = {
        {kTrophyInt, ">=", "10", 10, 1.0},
        {kTrophyInt, ">=", "10", 25, 2.0},
        {kTrophyInt, ">=", "10", 9, 0.0},
        {kTrophyInt, "==", "10", 12, 1.0},
        {kTrophyInt, ">", "10", 10, 0.0},
        {kTrophyInt, ">", "10", 11, 1.0},
        {kTrophyInt, "<", "10", 9, 1.0},
        {kTrophyInt, "<=", "10", 10, 1.0},
        {kTrophyInt, "!=", "10", 10, 0.0},
        {kTrophyInt, "??", "10", 10, 1.0},
        {kTrophyInt, ">=", "-4", 9, -2.0},
        {kTrophyUInt, ">=", "4", 9, 2.0},
        {kTrophyFloat, ">=", "4", 5, 1.25},
        {kTrophyFloat, "<", "0.5", 0.25, 1.0},
        {kTrophyBool, ">=", "yes", 1, 1.0},
        {kTrophyBool, "==", "false", 1, 0.0},
        {kTrophyBool, ">", "0", 1, 1.0},
        {kTrophyBool, "!=", "T", 1, 0.0},
        // A goal of 0 is reached by any value that is not below it.
        {kTrophyInt, ">=", "0", 0, 1.0},
        {kTrophyInt, "==", "0", 5, 1.0},
        {kTrophyInt, ">=", "0", -1, 0.0},
        {kTrophyUInt, "==", "0", 0, 1.0},
        {kTrophyFloat, ">=", "0", 0, 1.0},
        {kTrophyInt, ">=", "", 3, 1.0},
    };
    for (const Case& c : cases) {
        const KS_TROPHY_CONDITION condition =
            Condition(c.type, TrophyOperatorFromText(c.op), c.wanted);
        EXPECT_DOUBLE_EQ(condition.Test(Reported(c.type, c.reported)), c.result)
            << "type " << c.type << " " << c.op << " " << c.wanted << " with " << c.reported;
    }
}

TEST(TrophyCondition, TextsOfTypesAndOperators)
{
    EXPECT_EQ(TrophyValueTypeFromText("uint"), kTrophyUInt);
    // A type that is not known falls back to bool, and an operator that is not known to "at
    // least".
    EXPECT_EQ(TrophyValueTypeFromText("double"), kTrophyBool);
    EXPECT_EQ(TrophyOperatorFromText("<="), kTrophyAtMost);
    EXPECT_EQ(TrophyOperatorFromText("=>"), kTrophyAtLeast);
    KS_TROPHY_CONDITION condition = Condition(kTrophyInt, kTrophyAtLeast, "1");
    // The value's name has to match the condition's: 100 reported as "lost" counts nothing for
    // "won".
    EXPECT_EQ(condition.Test(KS_TROPHY_VALUE::Int("lost", 100)), 0.0);
}

// Notes the names of the announced trophies. The handler is bound to this object, so the listener
// has to be taken off the dispatcher while it still exists.
class TrophyListener : public gListener {
public:
    TrophyListener()
    {
        SetHandler(KCEventDispatcher::kTrophyEventId,
                   TrophyClosure::Bind<&TrophyListener::OnTrophy>(this));
    }
    void OnTrophy(G_TROPHY* trophy) { heard.push_back(trophy->name); }
    std::vector<std::string> heard;
};

// The manager loads its file by name through g_resources, hence the repository of the services
// fixture.
class TrophyManagerTest : public testing::ServicesFixture {};

TEST_F(TrophyManagerTest, ATrophyUnlocksOnceAndIsAnnounced)
{
    root.Write("trophies.xml", R"(<trophies>
        <trophy name="first" desc="first_desc" image_open="open.png" image_close="closed.png" bonus="50">
            <image_open><SIZE>64 64</SIZE></image_open>
            <condition name="won" value_type="int" value="1" operator=">="/>
        </trophy>
        <trophy name="double">
            <condition name="won" value_type="int" value="1" operator=">="/>
            <condition name="stars" value_type="int" value="1" operator=">="/>
        </trophy>
        <trophy name="partial"><condition name="won" value="1" operator=">="/></trophy>
    </trophies>)");
    repository->LoadMain();
    KCEventDispatcher dispatcher;
    TrophyListener listener;
    dispatcher.AddListener(&listener);
    KCTrophyManager trophies;
    trophies.SetDispatcher(&dispatcher);
    ASSERT_TRUE(trophies.Load("trophies.xml"));
    ASSERT_EQ(trophies.GetTrophies().size(), 3u);
    const G_TROPHY& first = *trophies.Find("first");
    EXPECT_EQ(first.bonus, 50);
    EXPECT_EQ(first.desc, "first_desc");
    // The texture comes from the attribute, although a child element has the same name.
    EXPECT_EQ(first.imageOpen.TextureName(), "open.png");
    EXPECT_EQ(first.imageClose.TextureName(), "closed.png");
    // The condition gives no value_type and is left out, while the trophy itself stays in the
    // list.
    EXPECT_TRUE(trophies.Find("partial")->conditions.empty());

    EXPECT_FALSE(trophies.Check("first", KS_TROPHY_VALUE::Int("won", 0)));
    EXPECT_FALSE(trophies.Check("first", KS_TROPHY_VALUE::Int("other", 5)));
    EXPECT_TRUE(trophies.Check("first", KS_TROPHY_VALUE::Int("won", 1)));
    // Check returns true just for the call that unlocks, so a later value that also meets the goal
    // gives false and no second announcement.
    EXPECT_FALSE(trophies.Check("first", KS_TROPHY_VALUE::Int("won", 2)));
    // One report carries one value: it meets the condition on "won", but "stars" is still open, so
    // the trophy stays locked.
    EXPECT_FALSE(trophies.Check("double", KS_TROPHY_VALUE::Int("won", 5)));
    EXPECT_FALSE(trophies.Check("missing", KS_TROPHY_VALUE::Int("won", 5)));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"first"}));
    dispatcher.RemoveListener(&listener);
}

TEST(TrophyRecompute, RunsOncePerPlayerNameAndAgainAfterARemoval)
{
    pugi::xml_document document;
    KCTrophyManager trophies;
    trophies.ReadTrophies(ParseInto(
        document,
        R"(<trophies><t name="a"><condition value_type="int" value="1" operator="&gt;="/></t></trophies>)"));
    EXPECT_TRUE(trophies.StartRecompute(L"Anna"));
    trophies.Check("a", KS_TROPHY_VALUE::Int("", 1));
    // The same name a second time is refused and the unlock made since then stays.
    EXPECT_FALSE(trophies.StartRecompute(L"Anna"));
    EXPECT_TRUE(trophies.Find("a")->unlocked);
    EXPECT_TRUE(trophies.StartRecompute(L"Bo"));
    // Starting for another name locks the trophies again.
    EXPECT_FALSE(trophies.Find("a")->unlocked);
    // Just the latest name is remembered: after "Bo", "Anna" counts as new.
    EXPECT_TRUE(trophies.StartRecompute(L"Anna"));
    trophies.ForgetRecomputedPlayer(); // Anna removed, a new Anna made
    EXPECT_TRUE(trophies.StartRecompute(L"Anna"));
}

TEST_F(TrophyManagerTest, AFileWithoutTrophiesGivesNone)
{
    root.Write("other.xml", "<achievements/>");
    repository->LoadMain();
    KCTrophyManager trophies;
    // The file exists and parses, but its root element is not the one for trophies; that fails
    // just as an absent file does.
    EXPECT_FALSE(trophies.Load("other.xml"));
    EXPECT_FALSE(trophies.Load("absent.xml"));
    EXPECT_TRUE(trophies.GetTrophies().empty());
}

} // namespace
} // namespace KAV
