#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/KCFrameTimer.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/KCBot.h"
#include "engine/scene/KCBot_Animation.h"
#include "engine/scene/KCBot_Blob.h"
#include "engine/scene/KCBot_GuiHide.h"
#include "engine/scene/KCBot_GuiShow.h"
#include "engine/scene/KCBot_LerpT.h"
#include "engine/scene/KCBot_LerpTick.h"
#include "engine/scene/KCBot_Move.h"
#include "engine/scene/KCBot_MoveLoop.h"
#include "engine/scene/KCBot_Tick.h"
#include "engine/scene/KC_BOT_COLOR.h"
#include "engine/scene/KC_BOT_COLOR_KS.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "engine/scene/KC_BOT_MOVE.h"
#include "engine/scene/KC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/scene/KC_BOT_MOVE_ON.h"
#include "engine/scene/KC_BOT_MOVE_QUADBEZIER.h"
#include "engine/scene/KC_BOT_SLEEP.h"
#include "engine/scene/KC_BOT_TRANSFORM.h"
#include "engine/scene/KS_TRANSFORM3_AUTO.h"
#include "engine/scene/KT_BOT_SLEEP.h"
#include "tests/scene/BotProbe.h"

namespace KAV {
namespace {

using testing::BotProbe;
using testing::EventLog;

// What the behaviours act on, and how often they called back.
struct Targets {
    KS_TRANSFORM3 transform;
    KS_TRANSFORM3 parent;
    uint32_t word = 0;
    KS_BATCH_VERTEX vertices[4];
    KC_MESH mesh;
    int calls = 0;

    Targets()
    {
        mesh.vertices = vertices;
        mesh.vertexCount = 4;
    }
};

int CountCall(intptr_t targets)
{
    ++reinterpret_cast<Targets*>(targets)->calls;
    return 0;
}

void CountBotCall(intptr_t targets)
{
    ++reinterpret_cast<Targets*>(targets)->calls;
}

class BotTest : public ::testing::Test {
protected:
    ~BotTest() override
    {
        list.DeleteAll();
        g_frameDelta = 0.0f;
    }

    // Attaches the counting callback through message 38, as callers of behaviours do.
    void AddClassic(KC_BASE* bot)
    {
        KS_CALLBACK callback;
        callback.userData = reinterpret_cast<intptr_t>(&targets);
        callback.function = &CountCall;
        bot->Send(kMsgAttachCallback, &callback);
        list.Add(bot);
    }

    template <typename Bot>
    Bot* AddBot(std::unique_ptr<Bot> bot)
    {
        bot->SetCallback(reinterpret_cast<intptr_t>(&targets), &CountBotCall);
        Bot* raw = bot.get();
        list.Add(std::move(bot));
        return raw;
    }

    // Updates until the list is empty (at most `limit` times); the number of updates.
    int RunToEnd(int limit = 100)
    {
        int updates = 0;
        while (!list.IsEmpty() && updates < limit) {
            list.Update();
            ++updates;
        }
        return updates;
    }

    Targets targets;
    KC_BOT_LIST list;
};

// ---- the ready-made behaviours

struct ClassicCase {
    const char* what;
    float frameDelta;
    std::function<KC_BASE*(Targets&)> make;
    std::function<double(const Targets&)> read;
    std::vector<double> readings; // after each update, the last one the update that ends it
};

double X(const Targets& t)
{
    return t.transform.position.x;
}
double Y(const Targets& t)
{
    return t.transform.position.y;
}
double Word(const Targets& t)
{
    return t.word;
}

TEST_F(BotTest, ReadyMadeBehavioursStepByStep)
{
    const ClassicCase cases[] = {
        {"move with delay",
         0.25f,
         [](Targets& t) { return new KC_BOT_MOVE(0.5f, 0.0f, &t.transform, 100, 0, 0, 0.5f); },
         X,
         {0, 0, 0, 50, 100, 100}},
        {"move timed by its speed",
         0.25f,
         [](Targets& t) { return new KC_BOT_MOVE(0.0f, 200.0f, &t.transform, 100, 0, 0, 0); },
         X,
         {0, 50, 100, 100}},
        {"move of no distance",
         0.25f,
         [](Targets& t) { return new KC_BOT_MOVE(0.0f, 200.0f, &t.transform, 0, 0, 0, 0); },
         X,
         {0}},
        {"move of no time",
         0.25f,
         [](Targets& t) { return new KC_BOT_MOVE(-1.0f, 0.0f, &t.transform, 100, 0, 0, 0); },
         X,
         {100}},
        {"colour word",
         0.25f,
         [](Targets& t) { return new KC_BOT_COLOR_KS(&t.word, 0xFF804000u, 1.0f, 0.0f); },
         Word,
         {0, 0x3F201000, 0x7F402000, 0xBF603000, 0xFF804000, 0xFF804000}},
        {"colour word of no time",
         0.25f,
         [](Targets& t) { return new KC_BOT_COLOR_KS(&t.word, 0xFF804000u, 0.0f, 0.0f); },
         Word,
         {0xFF804000}},
        {"mesh colour after a delay",
         0.5f,
         [](Targets& t) {
             t.mesh.vertices = t.vertices; // the fresh record's own vertices
             for (auto& vertex : t.vertices)
                 vertex.color = 0xFF0000FFu;
             return new KC_BOT_COLOR(1.0f, &t.mesh, 0x00000000u, 0.5f);
         },
         [](const Targets& t) { return double(t.vertices[3].color); },
         {0xFF0000FF, 0xFF0000FF, 0x7F00007F, 0, 0}},
        {"sleep", 0.25f, [](Targets&) { return new KC_BOT_SLEEP(0.5f); }, X, {0, 0}},
        {"move on",
         0.5f,
         [](Targets& t) { return new KC_BOT_MOVE_ON(2.0f, 0.0f, &t.transform, 100, 0); },
         X,
         {25, 50, 75, 100, 100}},
        {"move on timed by nothing",
         0.5f,
         [](Targets& t) { return new KC_BOT_MOVE_ON(0.0f, 0.0f, &t.transform, 100, 0); },
         X,
         {50, 100, 100}},
        {"move on with no direction",
         0.5f,
         [](Targets& t) { return new KC_BOT_MOVE_ON(0.0f, 50.0f, &t.transform, 0, 0); },
         X,
         {0}},
        {"quadratic curve",
         0.25f,
         [](Targets& t) {
             return new KC_BOT_MOVE_QUADBEZIER(&t.transform, {50, 100, 0}, {100, 0, 0}, 1.0f, 0.0f,
                                               0.0f);
         },
         Y,
         {37.5, 50, 37.5, 0}},
        {"quadratic curve timed by its speed",
         0.25f,
         [](Targets& t) {
             return new KC_BOT_MOVE_QUADBEZIER(&t.transform, {50, 100, 0}, {100, 0, 0}, 0.0f,
                                               200.0f, 0.0f);
         },
         Y,
         {50, 0}},
        {"quadratic curve of no distance",
         0.25f,
         [](Targets& t) {
             return new KC_BOT_MOVE_QUADBEZIER(&t.transform, {50, 100, 0}, {0, 0, 0}, 0.0f, 200.0f,
                                               0.0f);
         },
         Y,
         {0}},
        {"transform to a world goal",
         0.25f,
         [](Targets& t) {
             KS_TRANSFORM3 goal;
             goal.position = {100, 0, 0};
             t.parent.position = {10, 0, 0};
             goal.parent = &t.parent;
             return new KC_BOT_TRANSFORM(1.0f, &t.transform, goal, 0.0f);
         },
         X,
         {27.5, 55, 82.5, 110, 110}},
        {"transform of no time",
         0.25f,
         [](Targets& t) {
             KS_TRANSFORM3 goal;
             goal.position = {100, 0, 0};
             return new KC_BOT_TRANSFORM(0.0f, &t.transform, goal, 0.0f);
         },
         X,
         {100}},
    };
    for (const ClassicCase& c : cases) {
        SCOPED_TRACE(c.what);
        targets = Targets();
        g_frameDelta = c.frameDelta;
        AddClassic(c.make(targets));
        std::vector<double> readings;
        while (!list.IsEmpty() && readings.size() < 20) {
            list.Update();
            readings.push_back(c.read(targets));
            EXPECT_EQ(targets.calls, list.IsEmpty() ? 1 : 0);
        }
        EXPECT_EQ(readings, c.readings);
    }
}

TEST_F(BotTest, MoveStartsFromWhereTheTargetIsWhenTheDelayEnds)
{
    g_frameDelta = 0.5f;
    AddClassic(new KC_BOT_MOVE(0.5f, 0.0f, &targets.transform, 100, 0, 0, 1.0f));
    list.Update();
    targets.transform.position.x = 40; // still waiting: the move has not touched it
    list.Update();
    list.Update();
    EXPECT_EQ(targets.transform.position.x, 40);
    list.Update();
    EXPECT_EQ(targets.transform.position.x, 100);
}

TEST_F(BotTest, CubicCurveEndsExactlyOnItsEndPoint)
{
    for (const float frameDelta : {0.3f, 0.7f, 1.0f / 60.0f, 1.5f}) {
        SCOPED_TRACE(frameDelta);
        targets = Targets();
        g_frameDelta = frameDelta;
        AddClassic(new KC_BOT_MOVE_CUBEBEZIER(&targets.transform, {0, 100, 0}, {100, 100, 0},
                                              {100, 0, 0}, 1.0f, 0.0f, 0.0f));
        RunToEnd();
        EXPECT_EQ(targets.transform.position.x, 100.0f);
        EXPECT_EQ(targets.transform.position.y, 0.0f);
        EXPECT_EQ(targets.calls, 1);
    }
}

TEST_F(BotTest, FinishMessageJumpsToTheEndAndCallsBackOnce)
{
    const struct {
        const char* what;
        std::function<KC_BASE*(Targets&)> make;
        std::function<bool(const Targets&)> atEnd;
    } cases[] = {
        {"move", [](Targets& t) { return new KC_BOT_MOVE(1, 0, &t.transform, 100, 0, 0, 5); },
         [](const Targets& t) { return t.transform.position.x == 100; }},
        {"colour", [](Targets& t) { return new KC_BOT_COLOR_KS(&t.word, 0xFFFFFFFF, 1, 0); },
         [](const Targets& t) { return t.word == 0xFFFFFFFF; }},
        {"sleep", [](Targets&) { return new KC_BOT_SLEEP(5); },
         [](const Targets&) { return true; }},
        {"curve",
         [](Targets& t) {
             return new KC_BOT_MOVE_QUADBEZIER(&t.transform, {0, 50, 0}, {100, 0, 0}, 1, 0, 0);
         },
         [](const Targets& t) { return t.transform.position.x == 100; }},
        {"transform",
         [](Targets& t) {
             KS_TRANSFORM3 goal;
             goal.scale = {3, 3, 3};
             return new KC_BOT_TRANSFORM(1, &t.transform, goal, 0);
         },
         [](const Targets& t) { return t.transform.scale.x == 3; }},
    };
    g_frameDelta = 0.25f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        targets = Targets();
        AddClassic(c.make(targets));
        list.Update();
        list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
        list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
        EXPECT_TRUE(c.atEnd(targets));
        EXPECT_EQ(targets.calls, 1);
        list.Update();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(targets.calls, 1);
    }
}

TEST_F(BotTest, MoveOnIgnoresTheFinishMessage)
{
    g_frameDelta = 0.5f;
    AddClassic(new KC_BOT_MOVE_ON(1.0f, 0.0f, &targets.transform, 10, 0));
    list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
    EXPECT_EQ(targets.calls, 0);
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(targets.transform.position.x, 10);
}

// ---- KCBot and its members

// Logs its steps; its tick ends after a set number.
class StepBot : public KCBot {
public:
    StepBot(EventLog& log, float delay, int ticks) : KCBot(delay), m_log(log), m_ticks(ticks) {}

protected:
    void OnStart() override
    {
        m_log.push_back("start");
        GetChildren().Add(new BotProbe(m_log, "child"));
    }
    int32_t OnTick(float) override
    {
        m_log.push_back("tick");
        return --m_ticks > 0 ? kBotContinue : kBotFinished;
    }
    void OnFinish() override { m_log.push_back("finish"); }

private:
    EventLog& m_log;
    int m_ticks;
};

TEST_F(BotTest, BotRunsChildrenDuringItsDelayThenStartsThenTicks)
{
    EventLog log;
    g_frameDelta = 0.25f;
    auto* bot = new StepBot(log, 0.5f, 2);
    bot->GetChildren().Add(new BotProbe(log, "early"));
    list.Add(bot);
    list.Update();
    list.Broadcast(kMsgFinish, 0, 0, 0, nullptr); // during the delay: it still waits
    list.Update();
    list.Update();
    list.Update();
    // The start runs inside the children's pass, so its new child runs at once.
    EXPECT_EQ(log, (EventLog{"early", "finish", "start", "early", "child", "early", "child", "tick",
                             "early", "child", "tick", "~early", "~child"}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(BotTest, TickCallsBackAfterDelayAndTime)
{
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_Tick>(0.5f, 1.0f));
    EXPECT_EQ(RunToEnd(), 6); // the delay ends in update 4, ticking starts in update 5
    EXPECT_EQ(targets.calls, 1);
}

TEST_F(BotTest, MoveLandsOnTheEndPointThenCallsBack)
{
    const struct {
        float time;
        std::vector<float> x; // after each update
    } cases[] = {{0.2f, {10, 55, 100}}, {0.0f, {10, 100}}, {-1.0f, {10, 100}}};
    g_frameDelta = 0.1f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        targets = Targets();
        AddBot(std::make_unique<KCBot_Move>(&targets.transform, KS_VECTOR3{10, 20, 0},
                                            KS_VECTOR3{100, 20, 0}, c.time, 0.0f));
        EXPECT_EQ(targets.transform.position.x, 10); // on the begin point at once
        std::vector<float> x;
        while (!list.IsEmpty() && x.size() < 10) {
            list.Update();
            x.push_back(targets.transform.position.x);
        }
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(targets.calls, 1);
    }
}

TEST_F(BotTest, MoveLoopCallsBackAfterEveryLegUntilFinished)
{
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_MoveLoop>(&targets.transform, KS_VECTOR3{0, 0, 0},
                                            KS_VECTOR3{100, 0, 0}, 0.5f, 0.25f, 0.0f));
    std::vector<float> x;
    for (int i = 0; i < 7; ++i) {
        list.Update();
        x.push_back(targets.transform.position.x);
    }
    EXPECT_EQ(x, (std::vector<float>{0, 50, 100, 50, 0, 50, 100}));
    EXPECT_EQ(targets.calls, 3);
    list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(targets.calls, 3);
}

TEST_F(BotTest, LerpTickHandsEveryStepToItsSetterAndFinishesOnce)
{
    struct Seen {
        std::vector<float> values;
    } seen;
    const auto setter = [](intptr_t context, float* value) {
        reinterpret_cast<Seen*>(context)->values.push_back(*value);
    };
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_LerpTick<float>>(1.0f, 0.0f, 1.0f, 0.0f,
                                                   reinterpret_cast<intptr_t>(&seen), setter));
    EXPECT_EQ(RunToEnd(), 5);
    EXPECT_EQ(seen.values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(targets.calls, 1);

    seen.values.clear();
    AddBot(std::make_unique<KCBot_LerpTick<float>>(1.0f, 0.0f, 1.0f, 0.0f,
                                                   reinterpret_cast<intptr_t>(&seen), setter));
    list.Update();
    list.Update();
    list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(seen.values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(targets.calls, 2);
}

TEST_F(BotTest, LerpTickOverColours)
{
    KS_COLORf seen;
    g_frameDelta = 0.5f;
    const auto setter = [](intptr_t context, KS_COLORf* value) {
        *reinterpret_cast<KS_COLORf*>(context) = *value;
    };
    list.Add(new KCBot_LerpTick<KS_COLORf>(1.0f, KS_COLORf{0, 0, 0, 0}, KS_COLORf{1, 0.5f, 0, 1},
                                           0.0f, reinterpret_cast<intptr_t>(&seen), setter));
    list.Update();
    list.Update();
    EXPECT_EQ(seen.g, 0.25f);
    RunToEnd();
    EXPECT_EQ(seen.ToARGB(), 0xFFFF8000u);
}

TEST_F(BotTest, LerpTWritesItsTarget)
{
    const struct {
        float duration;
        std::vector<float> x;
    } cases[] = {{1.0f, {0, 0.5f, 1}}, {0.0f, {0, 1}}};
    g_frameDelta = 0.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        targets = Targets();
        KS_VECTOR2 point;
        AddBot(std::make_unique<KCBot_LerpT<KS_VECTOR2>>(KS_VECTOR2{0, 0}, KS_VECTOR2{1, 2},
                                                         c.duration, &point, 0.0f));
        std::vector<float> x;
        while (!list.IsEmpty() && x.size() < 10) {
            list.Update();
            x.push_back(point.x);
        }
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(point.y, 2);
        EXPECT_EQ(targets.calls, 1);
    }
}

TEST_F(BotTest, BlobGrowsThenSettlesOnItsBaseScale)
{
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_Blob>(1.0f, 0.5f, &targets.transform, 2.0f, 1.0f,
                                        KS_VECTOR2{0, 0}, KS_VECTOR2{1, 1}, 0.0f));
    EXPECT_EQ(targets.transform.scale.x, 0);
    list.Update(); // start
    list.Update();
    EXPECT_EQ(targets.transform.scale.x, 0); // elapsed 0: the start scale
    list.Update();
    EXPECT_EQ(targets.transform.scale.x, 0.5f); // growing: 1 x 0.25 x 2
    list.Update();
    EXPECT_EQ(targets.transform.scale.x, 1.0f); // grown: the wobble starts
    list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
    EXPECT_EQ(targets.transform.scale.x, 1);
    EXPECT_EQ(targets.calls, 0);
    // One more frame of the formula, at the end of the duration, where two whole swings
    // come back to the base scale.
    list.Update();
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_NEAR(targets.transform.scale.x, 1.0f, 1e-5f);
    EXPECT_EQ(targets.calls, 0);
    list.Update(); // past the duration: over
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(targets.calls, 1);

    AddBot(std::make_unique<KCBot_Blob>(0.0f, 0.5f, &targets.transform, 2.0f, 1.0f,
                                        KS_VECTOR2{0, 0}, KS_VECTOR2{2, 2}, 0.0f));
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_EQ(targets.transform.scale.y, 2);
}

// A GUI node that records what the fades did to it.
class FakeNode : public KIGuiNode {
public:
    void SetVisible(bool on) override { visible = on; }
    void SetAlphaTree(float value) override { alpha = value; }
    bool visible = true;
    float alpha = 1.0f;
};

TEST_F(BotTest, GuiShowHidesAtOnceAndFadesInAfterItsDelay)
{
    FakeNode node;
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_GuiShow>(&node, 0.5f, 0.25f));
    EXPECT_FALSE(node.visible);
    list.Update(); // the delay ends: visible at alpha 0
    EXPECT_TRUE(node.visible);
    EXPECT_EQ(node.alpha, 0.0f);
    list.Update();
    EXPECT_EQ(node.alpha, 0.5f);
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(node.alpha, 1.0f);
}

TEST_F(BotTest, GuiHideWithNoTimeHidesAtTheStartAndEndsNext)
{
    FakeNode node;
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_GuiHide>(0.0f, &node, 0.0f));
    list.Update();
    EXPECT_FALSE(node.visible);
    EXPECT_EQ(node.alpha, 0.0f);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(BotTest, GuiFadesFinishedMidwayStayAtTheirEnd)
{
    FakeNode shown, hidden;
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_GuiShow>(&shown, 1.0f, 0.0f));
    AddBot(std::make_unique<KCBot_GuiHide>(1.0f, &hidden, 0.0f));
    list.Update();
    list.Update();
    list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
    RunToEnd();
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.alpha, 1.0f);
    EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(hidden.alpha, 0.0f);
}

TEST_F(BotTest, AnimationBotEndsWhenTheAnimationStopsAndNeverCallsBack)
{
    G_ANIMATION animation;
    animation.SetFrameCount(3);
    animation.SetFps(100.0f);
    animation.loop = false;
    g_frameDelta = 0.25f;
    AddBot(std::make_unique<KCBot_Animation>(&animation, 0.0f));
    list.Update();
    EXPECT_TRUE(animation.playing);
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_FALSE(animation.playing);
    EXPECT_EQ(targets.calls, 0);

    animation.loop = true;
    AddBot(std::make_unique<KCBot_Animation>(&animation, 0.0f));
    list.Update();
    list.Broadcast(kMsgFinish, 0, 0, 0, nullptr);
    EXPECT_EQ(RunToEnd(10), 10); // a looping animation keeps it alive
}

TEST_F(BotTest, FactoriesReadTheirSettingsFromAPropertyMap)
{
    KCPropertyMap map;
    map.SetFloat("delay", 0.25f);
    map.SetFloat("time", 0.5f);
    map.SetText("position_begin", "10 20 30");
    map.SetText("position_end", "110 20 30");
    map.SetFloat("delay_step", 0.25f);
    g_frameDelta = 0.25f;

    AddBot(KCBot_Move::Create(map, &targets.transform));
    EXPECT_EQ(targets.transform.position.x, 10);
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(targets.transform.position.x, 110);

    AddBot(KCBot_MoveLoop::Create(map, &targets.transform));
    for (int i = 0; i < 3; ++i)
        list.Update();
    EXPECT_EQ(targets.transform.position.x, 110); // the first leg has run
    EXPECT_EQ(targets.calls, 2);
    list.DeleteAll();

    FakeNode node;
    AddBot(KCBot_GuiShow::Create(map, &node));
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_TRUE(node.visible);
    AddBot(KCBot_GuiHide::Create(map, &node));
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_FALSE(node.visible);

    G_ANIMATION animation;
    AddBot(KCBot_Animation::Create(map, &animation));
    list.Update();
    EXPECT_TRUE(animation.playing); // the delay of 0.25 s is over
    list.DeleteAll();

    // Missing keys read as 0: a move of no time to the origin.
    targets.transform.position.z = 30;
    AddBot(KCBot_Move::Create(KCPropertyMap(), &targets.transform));
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_EQ(targets.transform.position.x, 0);
    EXPECT_EQ(targets.transform.position.z, 30); // z untouched
}

TEST_F(BotTest, AutoTransformPlacesByScreenFractions)
{
    pugi::xml_document document;
    ASSERT_TRUE(
        document.load_string(R"(<TRANSFORM auto_x="0.5">7 8 9 1 2 3 0 0 0.5 2 2 1</TRANSFORM>)"));
    KS_TRANSFORM3_AUTO transform;
    transform.Load(document.first_child());
    EXPECT_EQ(transform.position.x, 512); // of a 1024-pixel-wide screen
    EXPECT_EQ(transform.position.y, 8);
    EXPECT_EQ(transform.autoX, 0.5f);
    EXPECT_EQ(transform.scale.x, 2);

    KS_TRANSFORM3_AUTO copy;
    copy.reserved = 77;
    copy = transform;
    EXPECT_EQ(copy.reserved, 77u);
    EXPECT_EQ(copy.position.x, 512);
    EXPECT_EQ(copy.autoX, 0.5f);
}

TEST_F(BotTest, DelayedAssignmentWithNoDelayActsAtTheFirstUpdate)
{
    KS_TRANSFORM3_AUTO window, rest;
    rest.position = {300, 200, 0};
    rest.autoY = 0.25f;
    KC_BASE* bot = KT_BOT_SLEEP<KS_TRANSFORM3_AUTO>::Create(&window, 0.0f, rest).release();
    EXPECT_EQ(bot->name, "bot_sleep_template");
    AddClassic(bot);
    rest.position.x = 0; // the bot holds its own copy
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(window.position.x, 300);
    EXPECT_EQ(window.autoY, 0.25f);
    EXPECT_EQ(targets.calls, 1);
}

} // namespace
} // namespace KAV
