/*
 * Drives an event dispatcher with listeners that write what they hear into a log, then compares
 * that log and the listener list with exact expectations. A Recorder can run an action from inside
 * its own handler, so a test can add, remove, queue or dispatch while a delivery is still under
 * way. List changes asked for during a delivery stay pending until the outermost one ends, which
 * is why some expectations sit inside the actions and others follow the dispatch. The typed tests
 * bind handlers that take arguments, and check that the argument arrives and that a handler of
 * another closure kind is reported and passed over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KCEventDispatcher.h"

using namespace KAV;

namespace {

constexpr int32_t kFirst = 1;
constexpr int32_t kSecond = 2;
constexpr int32_t kThird = 3;

// Hears kFirst, kSecond and kThird (unless told otherwise), writes "name:id" into a shared log
// and then runs the action the test set for that id, which is how tests act from inside a
// delivery.
class Recorder : public gListener {
public:
    // Ids other than the three constants are ignored. The closures are bound to this object's
    // address and the log is held by reference, so the recorder must stay where it is and the log
    // must outlive it.
    Recorder(std::string name, std::vector<std::string>& log, std::vector<int32_t> ids = {1, 2, 3})
        : m_name(std::move(name)), m_log(log)
    {
        for (int32_t id : ids) {
            if (id == kFirst)
                SetHandler(kFirst, EventClosure::Bind<&Recorder::OnFirst>(this));
            if (id == kSecond)
                SetHandler(kSecond, EventClosure::Bind<&Recorder::OnSecond>(this));
            if (id == kThird)
                SetHandler(kThird, EventClosure::Bind<&Recorder::OnThird>(this));
        }
    }

    // Looked up at the moment of delivery, so a test may set an action after the listener has been
    // added. An id without an entry is just logged.
    std::map<int32_t, std::function<void()>> actions;

private:
    void OnFirst() { Heard(kFirst); }
    void OnSecond() { Heard(kSecond); }
    void OnThird() { Heard(kThird); }
    void Heard(int32_t id)
    {
        // Logged before the action runs, so the entries of a nested delivery come after the entry
        // that caused them.
        m_log.push_back(m_name + ":" + std::to_string(id));
        auto action = actions.find(id);
        // An empty std::function would throw when called, so it is treated like a missing action.
        if (action != actions.end() && action->second)
            action->second();
    }

    std::string m_name;
    // A reference, so entries stay readable after the recorder that wrote them is destroyed.
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

class EventDispatcherTest : public ::testing::Test {
protected:
    KCEventDispatcher dispatcher;
    // Declared before the recorders because their initializers take a reference to it; members are
    // built in declaration order.
    Log log;
    Recorder a{"a", log};
    Recorder b{"b", log};
    Recorder c{"c", log};
};

TEST_F(EventDispatcherTest, DeliversInTheOrderListenersWereAdded)
{
    // Has no handler for kFirst, so it holds a place in the list but leaves no entry when kFirst
    // goes out.
    Recorder onlySecond("s", log, {kSecond});
    dispatcher.AddListener(&b);
    dispatcher.AddListener(&onlySecond);
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b); // already there: stays where it was

    dispatcher.Dispatch(kFirst);
    dispatcher.Dispatch(kSecond);

    // For kFirst the list b, s, a yields b:1 and a:1; for kSecond all three answer in list order.
    // A second place for b would have added another b entry to both rounds.
    EXPECT_EQ(log, (Log{"b:1", "a:1", "b:2", "s:2", "a:2"}));
    EXPECT_EQ(dispatcher.GetListeners().size(), 3u);
}

TEST_F(EventDispatcherTest, RemovalOutsideDeliveryKeepsTheOrderOfTheOthers)
{
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    dispatcher.AddListener(&c);
    dispatcher.RemoveListener(&b);
    dispatcher.RemoveListener(&b); // absent: nothing

    dispatcher.Dispatch(kFirst);

    // The gap left by b closes without moving a or c, and the repeated removal takes nobody else
    // out.
    EXPECT_EQ(log, (Log{"a:1", "c:1"}));
}

TEST_F(EventDispatcherTest, UnsetClosureAndFirstHandlerRule)
{
    gListener unset;
    // The closure is of the kind Dispatch looks for, so it is not a mismatch; it simply has
    // nothing to call.
    unset.SetHandler(kFirst, EventClosure{}); // a null stub is skipped silently
    // The constructor has already set a handler for kFirst. If this call replaced it, a:1 would be
    // missing from the log.
    a.SetHandler(kFirst, EventClosure{});     // a second handler for an id is ignored
    int mismatches = 0;
    // Counts reports, to show that neither an unset closure nor an id without handlers raises one.
    dispatcher.SetKindMismatchReport([&](int32_t, const char*) { ++mismatches; });
    dispatcher.AddListener(&unset);
    dispatcher.AddListener(&a);

    dispatcher.Dispatch(kFirst);
    dispatcher.Dispatch(99); // nobody handles it

    EXPECT_EQ(log, (Log{"a:1"}));
    EXPECT_EQ(mismatches, 0);
}

TEST_F(EventDispatcherTest, QueuedIdsWaitAndArriveInQueueOrderWithIdsQueuedMeanwhile)
{
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    // Queueing from inside the pass joins this pass; draining again from inside is a no-op
    // (it must neither deliver twice nor empty the queue under the outer pass).
    a.actions[kFirst] = [&] {
        // The true flag puts the id in the queue instead of delivering it now, so it lands behind
        // kSecond, which is already waiting.
        dispatcher.Dispatch(kThird, true);
        dispatcher.DispatchQueued();
    };

    dispatcher.Dispatch(kFirst, true);
    dispatcher.Dispatch(kSecond, true);
    // Queueing alone must reach nobody; the handlers run when DispatchQueued is called.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher.GetQueuedCount(), 2u);

    dispatcher.DispatchQueued();

    // One id goes to both listeners before the next begins. kThird was queued while a handled
    // kFirst, yet it comes last because kSecond was ahead of it, and a single outer drain delivers
    // all three.
    EXPECT_EQ(log, (Log{"a:1", "b:1", "a:2", "b:2", "a:3", "b:3"}));
    EXPECT_EQ(dispatcher.GetQueuedCount(), 0u);
    log.clear();
    dispatcher.DispatchQueued(); // empty queue: nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDeliveryHearsOnlyLaterEvents)
{
    dispatcher.AddListener(&a);
    a.actions[kFirst] = [&] {
        // The list is being walked at this moment, so c is held back until the delivery ends; the
        // size checked below is still 1.
        dispatcher.AddListener(&c);
        dispatcher.Dispatch(kSecond); // nested: c is not in the list yet
        EXPECT_EQ(dispatcher.GetListeners().size(), 1u);
    };

    dispatcher.Dispatch(kFirst);
    // c is missing for kFirst too, although it was added before that delivery had finished.
    EXPECT_EQ(log, (Log{"a:1", "a:2"}));

    log.clear();
    dispatcher.Dispatch(kThird);
    // With the outer delivery over, c has joined behind a and hears the next event.
    EXPECT_EQ(log, (Log{"a:3", "c:3"}));
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDeliveryHearsNothingMoreFromIt)
{
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    dispatcher.AddListener(&c);
    a.actions[kFirst] = [&] {
        // a comes first in the list, so b is removed before its turn for kFirst has come.
        dispatcher.RemoveListener(&b);
        dispatcher.Dispatch(kSecond);                    // nested delivery skips b as well
        EXPECT_EQ(dispatcher.GetListeners().size(), 3u); // the sweep waits for the outer end
    };

    dispatcher.Dispatch(kFirst);

    // a hears 1 and removes b, the nested dispatch of 2 then reaches a and c, and after that the
    // outer delivery goes on to c with 1. That is why c:2 stands before c:1.
    EXPECT_EQ(log, (Log{"a:1", "a:2", "c:2", "c:1"}));
    EXPECT_EQ(dispatcher.GetListeners(), (std::vector<gListener*>{&a, &c}));
}

TEST_F(EventDispatcherTest, ListenerDestroyedByAnEarlierHandlerIsNotTouched)
{
    // Owned by a pointer so that the action can destroy it in the middle of a delivery.
    auto doomed = std::make_unique<Recorder>("d", log);
    dispatcher.AddListener(&a);
    dispatcher.AddListener(doomed.get());
    dispatcher.AddListener(&c);
    a.actions[kFirst] = [&] {
        // The removal has to come before the destruction: it marks the place as dead, and the
        // outer delivery, which still has to pass that place, then skips it without using the
        // pointer.
        dispatcher.RemoveListener(doomed.get());
        doomed.reset();
    };

    dispatcher.Dispatch(kFirst);

    EXPECT_EQ(log, (Log{"a:1", "c:1"}));
    EXPECT_EQ(dispatcher.GetListeners(), (std::vector<gListener*>{&a, &c}));
}

// The pending changes of one delivery, and the list they leave behind.
struct PendingCase {
    const char* name;
    // Called from inside the delivering listener's handler. live is already in the list at that
    // point, fresh is not.
    std::function<void(KCEventDispatcher&, gListener& live, gListener& fresh)> duringDelivery;
    std::vector<int> expected; // 0 for the listener that delivers, 1 live, 2 fresh
};

TEST_F(EventDispatcherTest, PendingChangesWithinOneDelivery)
{
    const std::vector<PendingCase> cases = {
        {"added then removed never joins",
         [](KCEventDispatcher& d, gListener&, gListener& fresh) {
             // Both calls concern a listener that is not in the list yet, so the removal has to
             // cancel the pending addition.
             d.AddListener(&fresh);
             d.RemoveListener(&fresh);
         },
         {0, 1}},
        {"added twice joins once",
         [](KCEventDispatcher& d, gListener&, gListener& fresh) {
             d.AddListener(&fresh);
             d.AddListener(&fresh);
         },
         {0, 1, 2}},
        {"live listener added again stays once",
         [](KCEventDispatcher& d, gListener& live, gListener&) { d.AddListener(&live); },
         {0, 1}},
        {"removed twice is removed",
         [](KCEventDispatcher& d, gListener& live, gListener&) {
             d.RemoveListener(&live);
             d.RemoveListener(&live);
         },
         {0}},
        {"removed then added again moves to the end",
         [](KCEventDispatcher& d, gListener& live, gListener& fresh) {
             // fresh asks to join first. live then gives up its old place and joins behind it,
             // which gives deliverer, fresh, live, or 0, 2, 1.
             d.AddListener(&fresh);
             d.RemoveListener(&live);
             d.AddListener(&live);
         },
         {0, 2, 1}},
        {"removed, added and removed again is gone",
         [](KCEventDispatcher& d, gListener& live, gListener&) {
             // The last request decides: the addition in between must not bring live back.
             d.RemoveListener(&live);
             d.AddListener(&live);
             d.RemoveListener(&live);
         },
         {0}},
    };
    for (const PendingCase& test : cases) {
        // Adds the row's name to a failure message, since all rows share the same expectations.
        SCOPED_TRACE(test.name);
        // Each row gets its own dispatcher, log and recorders, so nothing pending carries over to
        // the next.
        KCEventDispatcher d;
        Log heard;
        Recorder deliverer("0", heard), live("1", heard), fresh("2", heard);
        gListener* byIndex[] = {&deliverer, &live, &fresh};
        d.AddListener(&deliverer);
        d.AddListener(&live);
        deliverer.actions[kFirst] = [&] {
            test.duringDelivery(d, live, fresh);
            d.ApplyPending(); // no effect while delivering
            // Holds for every row: additions are not visible yet and removed listeners still
            // occupy their place.
            EXPECT_EQ(d.GetListeners().size(), 2u);
        };

        d.Dispatch(kFirst);

        std::vector<gListener*> expected;
        for (int index : test.expected)
            expected.push_back(byIndex[index]);
        EXPECT_EQ(d.GetListeners(), expected);
    }
}

// --- the typed forms -------------------------------------------------------------------------

class TypedListener : public gListener {
public:
    TypedListener()
    {
        // The closure type chosen for an id must match the Dispatch form used with it; with
        // another kind the handler would be reported and skipped.
        SetHandler(18, CellClosure::Bind<&TypedListener::OnCell>(this));
        SetHandler(20, CellsClosure::Bind<&TypedListener::OnCells>(this));
        SetHandler(12, CellWithTypeClosure::Bind<&TypedListener::OnCellWithType>(this));
        SetHandler(11, TextClosure::Bind<&TypedListener::OnText>(this));
        SetHandler(28, PropertyClosure::Bind<&TypedListener::OnProperty>(this));
        SetHandler(KCEventDispatcher::kTrophyEventId,
                   TrophyClosure::Bind<&TypedListener::OnTrophy>(this));
    }

    // These fields hold the last value received. Ids 18 and 12 share cell, and ids 11 and 28 share
    // text, so a test has to check one before it sends the other.
    gcElement* cell = nullptr;
    const std::vector<gcElement*>* cells = nullptr;
    int type = 0;
    std::string text;
    const KCProperty* property = nullptr;
    G_TROPHY* trophy = nullptr;

private:
    void OnCell(gcElement* value) { cell = value; }
    void OnCells(const std::vector<gcElement*>* value) { cells = value; }
    void OnCellWithType(gcElement* value, GEElement::Type tool)
    {
        cell = value;
        type = static_cast<int>(tool);
    }
    void OnText(std::string value)
    {
        value += "!"; // a copy of its own
        text = value;
    }
    void OnProperty(std::string key, const KCProperty* value)
    {
        text = key;
        property = value;
    }
    void OnTrophy(G_TROPHY* value) { trophy = value; }
};

// Stand-ins for objects the dispatcher only passes along by address.
template <class T>
T* FakePointer(int& storage)
{
    // The address must not be read through as a T, because an int lies behind it; it is good for
    // comparing and passing on.
    return reinterpret_cast<T*>(&storage);
}

TEST(EventDispatcherTypedTest, EachFormDeliversItsArgument)
{
    // Separate variables give separate addresses, so a mixed-up argument would show.
    int cellStorage = 0, propertyStorage = 0, trophyStorage = 0;
    gcElement* cell = FakePointer<gcElement>(cellStorage);
    const KCProperty* property = FakePointer<const KCProperty>(propertyStorage);
    G_TROPHY* trophy = FakePointer<G_TROPHY>(trophyStorage);
    const std::vector<gcElement*> cells = {cell, cell};
    KCEventDispatcher dispatcher;
    TypedListener first, second;
    dispatcher.AddListener(&first);
    dispatcher.AddListener(&second);

    dispatcher.DispatchCells(20, &cells);
    dispatcher.DispatchCell(18, cell);
    dispatcher.DispatchText(11, "level");
    dispatcher.DispatchTrophy(trophy);
    for (TypedListener* l : {&first, &second}) {
        // Compares the address of the vector, not its contents: the list is passed on as a pointer
        // and must live through the dispatch.
        EXPECT_EQ(l->cells, &cells);
        EXPECT_EQ(l->cell, cell);
        EXPECT_EQ(l->text, "level!"); // each listener got the original text, not a neighbour's
        EXPECT_EQ(l->trophy, trophy);
    }

    // cell was set by the earlier dispatch, so finding null afterwards proves that this handler
    // ran.
    dispatcher.DispatchCellWithType(12, nullptr, static_cast<GEElement::Type>(101));
    dispatcher.DispatchProperty(28, "volume", property);
    EXPECT_EQ(second.cell, nullptr);
    EXPECT_EQ(second.type, 101);
    EXPECT_EQ(second.text, "volume");
    EXPECT_EQ(second.property, property);
}

TEST(EventDispatcherTypedTest, HandlerOfAnotherKindIsReportedAndSkipped)
{
    std::vector<std::pair<int32_t, std::string>> reports;
    KCEventDispatcher dispatcher;
    dispatcher.SetKindMismatchReport(
        [&](int32_t id, const char* kind) { reports.emplace_back(id, kind); });
    Log log;
    Recorder wrongKind("w", log, {kFirst}); // Closure<void()> under the id
    TypedListener right;
    // TypedListener sets no handler for this id in its constructor, so this one is the first and
    // stands.
    right.SetHandler(kFirst, CellClosure{}); // unset, but of the wrong kind for Dispatch
    dispatcher.AddListener(&wrongKind);
    dispatcher.AddListener(&right);

    dispatcher.DispatchCell(18, nullptr); // wrongKind has no 18: not a mismatch
    int cellStorage = 0;
    // wrongKind holds a closure without arguments and is reported; right has the matching kind but
    // nothing set, so it is skipped silently. This makes one report.
    dispatcher.DispatchCell(kFirst, FakePointer<gcElement>(cellStorage));
    // Now the roles change: wrongKind matches and logs w:1, while right is reported even though
    // its closure is unset, because the kind is compared first.
    dispatcher.Dispatch(kFirst); // right's id 1 holds a cell closure

    EXPECT_EQ(log, (Log{"w:1"}));
    ASSERT_EQ(reports.size(), 2u);
    // The kind named is the one the dispatch asked for, not the one the handler has.
    EXPECT_EQ(reports[0], std::make_pair(kFirst, std::string("Closure<void(gcElement*)>")));
    EXPECT_EQ(reports[1], std::make_pair(kFirst, std::string("Closure<void()>")));
    // A skipped handler must not leave the dispatcher in its delivering state, or later list
    // changes would stay pending.
    EXPECT_FALSE(dispatcher.IsDelivering());
}

TEST(EventDispatcherTypedTest, DefaultMismatchReportNamesTheIdAndTheKind)
{
    // No report function is set here, so the built-in one is used, and it writes to stderr.
    KCEventDispatcher dispatcher;
    Log log;
    Recorder wrongKind("w", log, {kSecond});
    dispatcher.AddListener(&wrongKind);

    ::testing::internal::CaptureStderr();
    dispatcher.DispatchText(kSecond, "x");
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(printed.find("event 2"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Closure<void(std::string)>"), std::string::npos) << printed;
    // The handler found under the id takes no text, so it must not have been called.
    EXPECT_TRUE(log.empty());
}

} // namespace
