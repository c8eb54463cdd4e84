/*
 * Checks in which order KC_BOT_LIST visits its objects and when it deletes them. Probes with a
 * preset result write their label to a shared log when updated, "draw" or "got" entries for the
 * other calls, and "~" plus the label when destroyed, so comparing the log checks calls and
 * lifetimes together. The later cases change the list from inside its own pass, and the last one
 * covers the separate bot queue.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/BotQueue.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "tests/scene/BotProbe.h"

namespace KAV {
namespace {

using testing::BotProbe;
using testing::EventLog;

class BotListTest : public ::testing::Test {
protected:
    // Deleting in the destructor body means the log member still exists when the probes write
    // their last entry to it.
    ~BotListTest() override { list.DeleteAll(); }

    // The list owns the probe from here on; the returned pointer is good until the list deletes
    // it. With the default key all objects compare equal and no sort moves them.
    BotProbe* Add(const std::string& label, float key = 0.0f, int32_t result = 0)
    {
        auto* probe = new BotProbe(log, label, key, result);
        list.Add(probe);
        return probe;
    }

    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (size_t i = 0; i < list.GetCount(); ++i)
            labels.push_back(list.At(i)->name);
        return labels;
    }

    // Declared before the list, so it is destroyed after it.
    EventLog log;
    KC_BOT_LIST list;
};

TEST_F(BotListTest, FinishedObjectIsDeletedAndTheNextStillRuns)
{
    Add("a");
    Add("b", 0.0f, kBotFinished);
    Add("c");
    list.Update();
    // "~b" comes after "c" because a finished object is deleted once the pass is over, not in the
    // middle of it.
    EXPECT_EQ(log, (EventLog{"a", "b", "c", "~b"}));
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST_F(BotListTest, StopResultEndsThePassWithoutSorting)
{
    // Keys 1 and 9 are out of order, so a completed pass would have sorted them.
    Add("a", 1.0f, kBotStopPass);
    Add("b", 9.0f);
    list.Update();
    EXPECT_EQ(log, (EventLog{"a"}));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.At(0)->sortKey, 1.0f); // b's greater key was never seen
}

TEST_F(BotListTest, OrderViolationSortsAfterThePass)
{
    // Greater keys belong in front. The pass still visits a before b and puts them right
    // afterwards.
    Add("a", 5.0f);
    Add("b", 7.0f);
    list.Update();
    EXPECT_EQ(log, (EventLog{"a", "b"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(BotListTest, SortKeepsEqualKeysInTheirOrder)
{
    // Sorted from the greatest key down: the 3s are objects 1 and 3, the 2 is object 5, and the 1s
    // are objects 0, 2 and 4.
    const float keys[] = {1, 3, 1, 3, 1, 2};
    for (int i = 0; i < 6; ++i)
        Add(std::to_string(i), keys[i]);
    list.Sort();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "3", "5", "0", "2", "4"}));
    list.Sort(); // and again: equal objects never swap
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "3", "5", "0", "2", "4"}));
}

TEST_F(BotListTest, GroupFilterModes)
{
    // The object's group is compared with the list's, so "at most" with list group 2 visits 1 and
    // 2. Mode 0 does not filter.
    const struct {
        int32_t mode;
        EventLog visited; // of objects in groups 1, 2 and 3, list group 2
    } cases[] = {
        {KC_BOT_LIST::kFilterAtMost, {"g1", "g2"}},
        {KC_BOT_LIST::kFilterEqual, {"g2"}},
        {KC_BOT_LIST::kFilterAtLeast, {"g2", "g3"}},
        {KC_BOT_LIST::kFilterNotEqual, {"g1", "g3"}},
        {0, {"g1", "g2", "g3"}},
    };
    for (int group = 1; group <= 3; ++group) {
        BotProbe* probe = Add("g" + std::to_string(group));
        probe->updateGroup = uint8_t(group);
        probe->drawGroup = uint8_t(group);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        list.filterMode = c.mode;
        list.updateGroup = 2;
        log.clear();
        list.Update();
        EXPECT_EQ(log, c.visited);
    }
}

TEST_F(BotListTest, DrawRunsBackToFrontAndSkipsDrawGroupZero)
{
    Add("a");
    Add("b")->drawGroup = 0;
    Add("c");
    // The stop result works for drawing too: going from the back, e and d are drawn and the pass
    // ends before c. Once d is hidden its result is never asked for, and the pass reaches a.
    Add("d", 0.0f, kBotStopPass);
    Add("e");
    list.Draw();
    EXPECT_EQ(log, (EventLog{"draw e", "draw d"}));
    log.clear();
    list.At(3)->drawGroup = 0; // d out of the way
    list.Draw();
    EXPECT_EQ(log, (EventLog{"draw e", "draw c", "draw a"}));
}

TEST_F(BotListTest, BroadcastReachesTheKeyOnlyAndReturnsTheLastAnswer)
{
    Add("a", 0.0f, 3)->id = MakeBaseId("pick");
    Add("b", 0.0f, kBotFinished);
    Add("c", 0.0f, 7)->id = MakeBaseId("pick");
    // Both a and c match the key, and c's 7 replaces a's 3. A key that matches nothing gives 0,
    // while leaving the key out reaches all three.
    EXPECT_EQ(list.Broadcast(kMsgRefresh, 0, 0, 0, nullptr, MakeBaseId("pick")), 7);
    EXPECT_EQ(log, (EventLog{"a got 56", "c got 56"}));
    EXPECT_EQ(list.Broadcast(kMsgRefresh, 0, 0, 0, nullptr, MakeBaseId("none")), 0);
    EXPECT_EQ(list.Broadcast(kMsgRefresh, 0, 0, 0, nullptr), 7);
    EXPECT_EQ(list.GetCount(), 3u); // b answered -113 but a broadcast deletes nothing
}

TEST_F(BotListTest, LockedListDoesNotUpdate)
{
    Add("a");
    list.locked = true;
    list.Update();
    EXPECT_TRUE(log.empty());
}

// Callbacks act on the list from inside its pass; run under the ASan build this also shows
// that nothing is used after it was freed.
TEST_F(BotListTest, AdditionsAndRemovalsFromInsideThePass)
{
    BotProbe* a = Add("a");
    Add("b");
    BotProbe* c = Add("c");
    std::unique_ptr<BotProbe> removed;
    // "new" goes to the end of the list and is still visited in the running pass; c is taken out
    // before its turn and never runs.
    a->onUpdate = [&] {
        list.Add(new BotProbe(log, "new"));
        ASSERT_TRUE(list.Remove(c));
        removed.reset(c); // the caller owns it again and frees it at once
    };
    list.Update();
    EXPECT_EQ(log, (EventLog{"a", "b", "new"}));
    EXPECT_EQ(list.GetCount(), 3u);
    // c lives until this reset, which is why the log compared above has no "~c".
    removed.reset();
    EXPECT_EQ(log.back(), "~c");
}

TEST_F(BotListTest, DeleteAllFromInsideThePass)
{
    // b's callback is still running when it empties the list, so freeing b at that moment would
    // pull the object from under its own code.
    Add("a");
    // It empties the list and then reports itself finished as well.
    Add("b", 0.0f, kBotFinished)->onUpdate = [&] { list.DeleteAll(); };
    Add("c");
    list.Update();
    // c is not visited, and every object is deleted once, after the pass.
    EXPECT_EQ(log, (EventLog{"a", "b", "~a", "~b", "~c"}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(BotListTest, ObjectThatRemovesItselfIsNotDeleted)
{
    BotProbe* a = Add("a", 0.0f, kBotFinished);
    // Remove hands ownership back to the caller. The finished result that follows must not delete
    // the object as well, or the delete at the end would free it twice.
    a->onUpdate = [&] { ASSERT_TRUE(list.Remove(a)); };
    list.Update();
    EXPECT_EQ(log, (EventLog{"a"}));
    EXPECT_TRUE(list.IsEmpty());
    delete a;
}

TEST(BotQueueTest, PlaysObjectsOneAfterAnother)
{
    EventLog log;
    BotQueue queue{new BotProbe(log, "a", 0.0f, kBotFinished),
                   new BotProbe(log, "b", 0.0f, kBotFinished), new BotProbe(log, "c")};
    // One call runs a, deletes it, goes on to b, deletes that, and stops at c, which is not
    // finished; true means something is left to play. An empty queue gives false.
    EXPECT_TRUE(RunBotQueue(queue));
    EXPECT_EQ(log, (EventLog{"a", "~a", "b", "~b", "c"}));
    DeleteBotQueue(queue);
    EXPECT_FALSE(RunBotQueue(queue));
    EXPECT_EQ(log.back(), "~c");
}

} // namespace
} // namespace KAV
