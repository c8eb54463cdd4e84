// The window: loading, input routing, show and hide.

#include "tests/gui/WindowFixture.h"

#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/scene/G_SPRITE.h"

namespace KAV::testing {
namespace {

using WindowTest = WindowFixture;

// The hook hands back the number it was Set with, and the cast does not check it, so that number
// must be the address of a live ProbeWindow.
void NoteSound(intptr_t window, const std::string& sound)
{
    reinterpret_cast<ProbeWindow*>(window)->Note("sound:" + sound);
}

void NoteClick(intptr_t window, int32_t id)
{
    reinterpret_cast<ProbeWindow*>(window)->Note("callback:" + std::to_string(id));
}

void NoteShowEnd(intptr_t window)
{
    reinterpret_cast<ProbeWindow*>(window)->Note("showEndCallback");
}

TEST_F(WindowTest, LoadsAttributesThenItsKeysThenGuiThenSettings)
{
    // The description puts the settings before the GUI, yet the log has them last: the expected
    // order is the loader's own and does not follow the order of the elements.
    auto window =
        Load(Describe(R"(_name="Title")", std::string("<settings/><GUI>") + kButton + "</GUI>"));
    EXPECT_EQ(window->log, "load:Title;gui:3;settings;");
}

TEST_F(WindowTest, ReadsItsAttributes)
{
    struct Case {
        const char* attributes;
        float showTime, hideTime;
        uint32_t layer;
    };
    // With no attributes both times are 0.5. SH_MOMENTAL discards the time given for its side, a
    // hide without _timeHide takes over the show's time, _layer wins over layer, and "7x" is read
    // up to its first non-digit as 7.
    const Case cases[] = {
        {R"(_typeOpen="SH_MOMENTAL" _timeShow="2")", 0.5f, 0.5f, 0},
        {R"(_typeOpen="SH_MOVE_UP" _timeShow="2")", 2.0f, 2.0f, 0},
        {R"(_timeShow="2" _timeHide="3")", 2.0f, 3.0f, 0},
        {R"(_typeClose="SH_MOMENTAL" _timeHide="3")", 0.5f, 0.5f, 0},
        {R"(layer="5" _layer="2")", 0.5f, 0.5f, 2},
        {R"(layer="7x")", 0.5f, 0.5f, 7},
    };
    for (const Case& c : cases) {
        auto window = Load(Describe(c.attributes));
        EXPECT_FLOAT_EQ(window->GetShowTime(), c.showTime) << c.attributes;
        EXPECT_FLOAT_EQ(window->GetHideTime(), c.hideTime) << c.attributes;
        EXPECT_EQ(window->GetLayer(), c.layer) << c.attributes;
    }
    // A window without _name gets exactly this default, odd spelling included. Other tests here
    // compare whole logs that begin with it, so changing the default breaks them as well.
    EXPECT_EQ(Load(Describe(""))->GetName(), "gWidnow");
    EXPECT_TRUE(Load(Describe(R"(_modal="yes")"))->IsModal());
    EXPECT_FALSE(Load(Describe(R"(_modal="no")"))->IsModal());
}

TEST_F(WindowTest, PixelPositionsGiveTheFractionsTheirPixelValues)
{
    // On the 1024 by 768 screen 256 / 1024 and 192 / 768 both give 0.25, so a position in pixels
    // ends up as the same kind of fraction as any other.
    auto window =
        Load(Describe(R"(_typePos="POS_IN_PIX" _position="256 192" _typeClose="SH_MOVE_LEFT")"));
    EXPECT_FLOAT_EQ(window->GetRest().autoX, 0.25f);
    EXPECT_FLOAT_EQ(window->GetRest().autoY, 0.25f);
    // Shows from the top: a quarter screen above, not from the screen origin.
    EXPECT_FLOAT_EQ(window->GetShowStart().position.x, 256.0f);
    // Sliding in from the top starts at the rest height mirrored across the top edge, 192 to -192.
    // SH_MOVE_LEFT ends at the rest x mirrored across the left edge, 256 to -256.
    EXPECT_FLOAT_EQ(window->GetShowStart().position.y, -192.0f);
    EXPECT_FLOAT_EQ(window->GetHideEnd().position.x, -256.0f);
}

TEST_F(WindowTest, SoundsAreReadFromTheFirstItemOn)
{
    // Id 9 stands before the first item and is skipped. From there on the element's name no longer
    // matters, so "any" counts, and a repeated id keeps its last sound: 3 goes from "click" to
    // "clack". An id that was not read gives an empty string.
    auto window = Load(Describe(
        "",
        R"(<sounds><other id="9" sound="x"/><item id="3" sound="click"/><any id="4" sound="pop"/>)"
        R"(<item id="3" sound="clack"/></sounds>)"));
    EXPECT_EQ(window->GetButtonSound(3), "clack");
    EXPECT_EQ(window->GetButtonSound(4), "pop");
    EXPECT_EQ(window->GetButtonSound(9), "");
}

TEST_F(WindowTest, AClickPlaysTheSoundThenCallsOnButtonThenTheCallback)
{
    auto window = Load(Describe(R"(_typeOpen="SH_MOMENTAL")",
                                std::string("<GUI>") + kButton +
                                    R"(</GUI><sounds><item id="3" sound="click"/></sounds>)"));
    window->LoadResources();
    window->Show(false);
    // One frame is enough to finish a momental show. Without it the window would still be
    // animating and would swallow the press instead of passing it to the button.
    Tick(*window, 0.01f);
    ASSERT_FALSE(window->IsAnimating());
    const intptr_t self = reinterpret_cast<intptr_t>(window.get());
    window->clickSoundHook.Set(self, &NoteSound);
    window->clickCallback.Set(self, &NoteClick);
    // Drops the entries written by loading and showing, so that the comparison below sees the
    // click alone.
    window->log.clear();
    KS_GUI_EVENT* event = ClickWindow(*window, 512, 384);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->code, kGuiEventClicked);
    EXPECT_EQ(window->log, "sound:click;button:3;callback:3;");
}

TEST_F(WindowTest, PressesAreSwallowedWhileAnimating)
{
    auto window = Load(Describe("", std::string("<GUI>") + kButton + "</GUI>"));
    // No Tick follows, so the show is still running when the button goes down. The press reports
    // itself as swallowed, and the matching release yields no event at all.
    window->Show(false);
    EXPECT_TRUE(window->OnMouseDown(MOUSE_LEFT).swallowed);
    EXPECT_EQ(window->OnMouseUp(MOUSE_LEFT), nullptr);
}

TEST_F(WindowTest, EachSlideStartsRestsAndEndsWhereItShould)
{
    struct Case {
        const char* type;
        float startX, startY, endX, endY;
    };
    // The rest position is the screen centre, (512, 384), and a slide starts or ends a whole
    // screen away from it: 384 + 768 = 1152 below, 384 - 768 = -384 above. A type that is not
    // recognised stays at the centre throughout.
    const Case cases[] = {
        {"SH_MOVE_UP", 512, 1152, 512, -384},   {"SH_MOVE_DOWN", 512, -384, 512, 1152},
        {"SH_MOVE_LEFT", 1536, 384, -512, 384}, {"SH_MOVE_RIGHT", -512, 384, 1536, 384},
        {"SH_OTHER", 512, 384, 512, 384},
    };
    for (const Case& c : cases) {
        const std::string type = c.type;
        // No _timeHide is given, so the hide also lasts the one second of _timeShow, and the same
        // frame counts serve both directions.
        auto window = Load(
            Describe("_typeOpen=\"" + type + "\" _typeClose=\"" + type + "\" _timeShow=\"1\""));
        // A reference, taken once: every check below reads the window's live position through it,
        // not a copy from before the show.
        KS_TRANSFORM3_AUTO& at = window->GetTransform();
        EXPECT_FLOAT_EQ(at.position.x, c.startX) << c.type;
        EXPECT_FLOAT_EQ(at.position.y, c.startY) << c.type;
        window->Show(false);
        // The move writes the position it had reached at the start of each frame.
        for (int frame = 0; frame <= 10; ++frame)
            Tick(*window, 0.05f);
        // Eleven frames of 0.05 have run, and the last wrote the position for 0.5 s, half of the
        // one second. SH_MOVE_UP is then at y = (1152 + 384) / 2 = 768.
        EXPECT_NEAR(at.position.x, (c.startX + 512) / 2, 0.5f) << c.type << " half way in";
        EXPECT_NEAR(at.position.y, (c.startY + 384) / 2, 0.5f) << c.type << " half way in";
        // Twelve more frames bring the total to 23 * 0.05 = 1.15 s, past the end of the slide even
        // with the one-frame lag.
        for (int frame = 0; frame < 12; ++frame)
            Tick(*window, 0.05f);
        EXPECT_FALSE(window->IsAnimating()) << c.type;
        EXPECT_FLOAT_EQ(at.position.x, 512) << c.type << " at rest";
        EXPECT_FLOAT_EQ(at.position.y, 384) << c.type << " at rest";
        window->Hide(false);
        for (int frame = 0; frame <= 10; ++frame)
            Tick(*window, 0.05f);
        EXPECT_NEAR(at.position.x, (c.endX + 512) / 2, 0.5f) << c.type << " half way out";
        EXPECT_NEAR(at.position.y, (c.endY + 384) / 2, 0.5f) << c.type << " half way out";
        for (int frame = 0; frame < 12; ++frame)
            Tick(*window, 0.05f);
        EXPECT_TRUE(window->IsClosed()) << c.type;
        // Back at the show start, ready for the next show.
        EXPECT_FLOAT_EQ(at.position.x, c.startX) << c.type;
        // The hide's end point is not where the window stays: after SH_MOVE_LEFT has gone out
        // towards x = -512, the closed window stands at 1536 again.
        EXPECT_FLOAT_EQ(at.position.y, c.startY) << c.type;
    }
}

TEST_F(WindowTest, AMomentalShowWaitsOffScreenForItsDelay)
{
    auto window = Load(Describe(R"(_typeOpen="SH_MOMENTAL" _delayShow="1")"));
    window->Show(false);
    // 0.6 s is short of the one second delay, so the window is parked at x = -1000 and still
    // counts as animating. The next 0.5 s makes 1.1 s, which puts it at rest and ends the show.
    Tick(*window, 0.6f);
    EXPECT_FLOAT_EQ(window->GetTransform().position.x, -1000.0f);
    EXPECT_TRUE(window->IsAnimating());
    Tick(*window, 0.5f);
    EXPECT_FLOAT_EQ(window->GetTransform().position.x, 512.0f);
    EXPECT_FALSE(window->IsAnimating());
}

TEST_F(WindowTest, AHideDuringTheShowSupersedesIt)
{
    auto window = Load(Describe(R"(_timeShow="1")"));
    window->showEndCallback.Set(reinterpret_cast<intptr_t>(window.get()), &NoteShowEnd);
    window->Show(false);
    Tick(*window, 0.5f);
    // The show is half way through its one second here. The three seconds of frames that follow
    // outlast both the hide and the moment the show would have ended, so a late showEnd or
    // showEndCallback would turn up in the log.
    window->Hide(false);
    for (int i = 0; i < 30; ++i)
        Tick(*window, 0.1f);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->log, "load:gWidnow;showBegin;hideBegin;hideEnd;");
}

TEST_F(WindowTest, AShowThatIsNoFadeMakesAFadedOutWindowVisibleAgain)
{
    auto window = Load(Describe(R"(_typeOpen="SH_FADE" _typeClose="SH_FADE")",
                                std::string("<GUI>") + kButton + "</GUI>"));
    window->Show(false);
    EXPECT_FLOAT_EQ(window->FindWidget(3)->Alpha(), 0.0f);
    // Stops at the frame that ends the show, so the alpha must already be 1 on that frame. Twelve
    // frames cover 0.6 s, more than the default 0.5 s.
    for (int frame = 0; frame < 12 && window->IsAnimating(); ++frame)
        Tick(*window, 0.05f);
    EXPECT_FLOAT_EQ(window->FindWidget(3)->Alpha(), 1.0f);
    window->Hide(false);
    for (int frame = 0; frame < 13; ++frame)
        Tick(*window, 0.05f);
    ASSERT_TRUE(window->IsClosed());
    EXPECT_FLOAT_EQ(window->FindWidget(3)->Alpha(), 0.0f);
    // The hide's fade has left the button at alpha 0, and an instant show runs no fade that could
    // raise it. No Tick comes before the check, so Show itself must restore the alpha.
    window->Show(true);
    EXPECT_FLOAT_EQ(window->FindWidget(3)->Alpha(), 1.0f);
}

TEST_F(WindowTest, AReleaseAskedForWhileHidingWaitsForTheEnd)
{
    auto window = Load(Describe(""));
    window->LoadResources();
    window->Show(true);
    Tick(*window, 0.01f);
    window->Hide(false);
    // The window is still on screen, so the request is only remembered: the resources stay loaded
    // and the release is pending. The two frames below add up to 0.6 s, past the 0.5 s hide, and
    // the release is then carried out.
    window->ReleaseResources(false);
    EXPECT_TRUE(window->AreResourcesLoaded());
    EXPECT_TRUE(window->IsReleasePending());
    Tick(*window, 0.3f);
    Tick(*window, 0.3f);
    EXPECT_FALSE(window->AreResourcesLoaded());
}

TEST_F(WindowTest, AHideEndCallbackMayShowTheWindowAgain)
{
    auto window = Load(Describe(R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL")"));
    // The callback runs while the window is still inside its own update, so Show is entered again
    // from the end of the hide. What that end does afterwards must not undo the new show.
    window->hideEndCallback.Set(reinterpret_cast<intptr_t>(window.get()), [](intptr_t self) {
        reinterpret_cast<KCWindow*>(self)->Show(false);
    });
    window->Show(false);
    Tick(*window, 0.01f);
    window->Hide(false);
    Tick(*window, 0.01f); // the hide ends and the show begins inside the same pass
    EXPECT_TRUE(window->IsOpen());
    // The show began inside the previous frame and needs one of its own to finish. Resting at 512
    // proves that the ended hide did not leave its own position behind.
    Tick(*window, 0.01f);
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_FLOAT_EQ(window->GetTransform().position.x, 512.0f);
}

TEST_F(WindowTest, ASecondHideOfAHidingWindowEndsItOnce)
{
    struct Case {
        const char* name;
        bool secondInstant;
        const char* log;
    };
    // A repeated slide adds nothing to the log, not even a second hideBegin. An instant hide does
    // begin again, but it replaces the slide, so there is still a single hideEnd.
    const Case cases[] = {
        {"a second slide is ignored", false, "load:gWidnow;showBegin;showEnd;hideBegin;hideEnd;"},
        {"an instant one takes over", true,
         "load:gWidnow;showBegin;showEnd;hideBegin;hideBegin;hideEnd;"},
    };
    for (const Case& c : cases) {
        auto window = Load(Describe(R"(_timeHide="1")"));
        window->Show(true);
        Tick(*window, 0.01f);
        window->Hide(false);
        // Half of the one second hide has passed, so the second request meets a hide that is
        // really under way. The 30 frames after it would also reveal a second hideEnd.
        Tick(*window, 0.5f);
        window->Hide(c.secondInstant);
        for (int i = 0; i < 30; ++i)
            Tick(*window, 0.1f);
        EXPECT_TRUE(window->IsClosed()) << c.name;
        EXPECT_EQ(window->log, c.log) << c.name;
    }
}

TEST_F(WindowTest, AWindowShownFromItsHideEndStaysOpenThroughASecondHidesEnd)
{
    // The player list's hide end opens the title: a second hide asked for meanwhile must not
    // close the window that was shown again.
    auto window = Load(Describe(R"(_timeHide="0.5" _timeShow="0.5")"));
    window->hideEndCallback.Set(reinterpret_cast<intptr_t>(window.get()), [](intptr_t self) {
        auto* shown = reinterpret_cast<ProbeWindow*>(self);
        shown->Note("hideEndCallback");
        shown->Show(false);
    });
    // The instant show ends on the next frame. The second hide then arrives 0.1 s into the 0.5 s
    // slide, and the two seconds of frames that follow cover the rest of the hide and the whole
    // new show.
    window->Show(true);
    Tick(*window, 0.01f);
    window->Hide(false);
    Tick(*window, 0.1f);
    window->Hide(false);
    for (int i = 0; i < 20; ++i)
        Tick(*window, 0.1f);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_EQ(window->log,
              "load:gWidnow;showBegin;showEnd;hideBegin;hideEnd;hideEndCallback;showBegin;showEnd;");
}

TEST_F(WindowTest, TheScriptedBehavioursStartAfreshAtEveryShow)
{
    // One behaviour moves the button from x = 0 to 100 in a second, the other hides it after half
    // a second, so each leaves a trace that would spoil the next show if its clock were not
    // restarted.
    const std::string bots =
        R"(<bots><bot><param key="type" value="move"/><param key="gui" value="3"/>)"
        R"(<param key="position_begin" value="0 0 0"/><param key="position_end" value="100 0 0"/>)"
        R"(<param key="time" value="1"/></bot>)"
        R"(<bot><param key="type" value="hide"/><param key="gui" value="3"/>)"
        R"(<param key="time" value="0"/><param key="delay" value="0.5"/></bot></bots>)";
    auto window = Load(Describe(R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL")",
                                std::string("<GUI>") + kButton + "</GUI>" + bots));
    KC_GUI_OBJECT* button = window->FindWidget(3);
    ASSERT_NE(button, nullptr);
    for (int show = 0; show < 2; ++show) {
        // The previous round left the button hidden by its behaviour. It is made visible by hand
        // so that the check below tells whether the hiding has waited for its delay again.
        button->SetVisible(true);
        window->Show(false);
        Tick(*window, 0.01f);
        for (int i = 0; i < 4; ++i)
            Tick(*window, 0.1f);
        // About 0.41 s have passed: the move is under way and the 0.5 s delay has not run out. A
        // clock kept from the first show would already give 100 and a hidden button. Ten more
        // frames reach 1.41 s, past both.
        EXPECT_GT(button->Transform().position.x, 20.0f) << "show " << show;
        EXPECT_LT(button->Transform().position.x, 80.0f) << "show " << show;
        EXPECT_TRUE(button->IsVisible()) << "show " << show;
        for (int i = 0; i < 10; ++i)
            Tick(*window, 0.1f);
        EXPECT_FLOAT_EQ(button->Transform().position.x, 100.0f) << "show " << show;
        EXPECT_FALSE(button->IsVisible()) << "show " << show;
        window->Hide(false);
        for (int i = 0; i < 3; ++i)
            Tick(*window, 0.1f);
        ASSERT_TRUE(window->IsClosed());
    }
}

TEST_F(WindowTest, TheBackgroundFadesToItsEndColourOnlyWhenTheColoursDiffer)
{
    // The first vertex stands for the whole background. The first of the four numbers in a colour
    // lands in the top byte: "255 0 0 0" reads back as 0xFF000000, so shifting right by 24 gives
    // the alpha.
    auto colourOf = [](KCWindow& window) { return window.GetBackground()->vertices[0].color; };
    auto plain = Load(Describe("", R"(<background SIZE="1024 768">win button.ppm</background>)"));
    plain->LoadResources();
    const uint32_t untouched = colourOf(*plain);
    plain->Show(false);
    // These frames add up to 0.7 s, longer than the 0.5 s show, so a fade would have written its
    // colour by now.
    Tick(*plain, 0.6f);
    Tick(*plain, 0.1f);
    EXPECT_EQ(colourOf(*plain), untouched) << "equal colours: no fade";
    EXPECT_FLOAT_EQ(plain->GetBackground()->Width(), 1024.0f);

    auto faded = Load(Describe(
        "",
        R"(<background START_COLOR="0 0 0 0" END_COLOR="255 0 0 0">win button.ppm</background>)"));
    faded->LoadResources();
    faded->Show(false);
    EXPECT_EQ(colourOf(*faded), 0x00000000u) << "the show starts at the start colour";
    Tick(*faded, 0.2f);
    Tick(*faded, 0.1f); // the fades write a frame behind the clock
    EXPECT_GT(colourOf(*faded) >> 24, 0u) << "half way";
    EXPECT_LT(colourOf(*faded) >> 24, 255u) << "half way";
    Tick(*faded, 0.4f);
    Tick(*faded, 0.1f);
    EXPECT_EQ(colourOf(*faded), 0xFF000000u);
    faded->Hide(false);
    Tick(*faded, 0.6f);
    Tick(*faded, 0.1f);
    EXPECT_EQ(colourOf(*faded), 0x00000000u) << "and the hide back to it";
}

TEST_F(WindowTest, SecondTickRunsOncePerAccumulatedSecond)
{
    // Load is given this type so that the window under test is itself a Counter and its override
    // receives the calls.
    struct Counter : ProbeWindow {
        void OnSecondTick() override { ++ticks; }
        int ticks = 0;
    };
    auto window = Load<Counter>(Describe(""));
    window->Show(true);
    Tick(*window, 2.5f);
    Tick(*window, 0.6f);
    // Frames of 2.5 s and 0.6 s together bring one call, not three: a long frame is not made up
    // for with a call for each second it covers.
    EXPECT_EQ(window->ticks, 1);
    Tick(*window, 0.6f);
    EXPECT_EQ(window->ticks, 2);
}

// Two buttons side by side (3 at 412, 4 at 612) and a page indicator below them whose next
// button (72) stands at (612, 484); the indicator shows the first of three pages.
constexpr const char* kJumpGui =
    "<GUI>"
    R"(<BUTTON5 ID="3" TEXTURE="win button.ppm"><POSITION>-100 0</POSITION></BUTTON5>)"
    R"(<BUTTON5 ID="4" TEXTURE="win button.ppm"><POSITION>100 0</POSITION></BUTTON5>)"
    R"(<PAGE_NUMBER ID="7" FILE="win button.ppm"><POSITION>0 100</POSITION><BUTTONS>)"
    R"(<prev ID="71" TEXTURE="win button.ppm"><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></prev>)"
    R"(<next ID="72" TEXTURE="win button.ppm"><TRANSFORM>100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></next>)"
    "</BUTTONS></PAGE_NUMBER></GUI>";

TEST_F(WindowTest, APressActsOnTheFirstClickWhereverThePointerCameFrom)
{
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY;
        bool moveReachesTheWindow;
        int32_t clicked;
    };
    const Case cases[] = {
        {"from the first button onto the second", 412, 384, 612, 384, true, 4},
        {"from the second button onto the first", 612, 384, 412, 384, true, 3},
        {"from a button onto the page arrow", 412, 384, 612, 484, true, 72},
        {"onto a button while the window above took the move", 412, 384, 612, 384, false, 4},
    };
    for (const Case& c : cases) {
        auto window = Load(Describe(R"(_typeOpen="SH_MOMENTAL")", kJumpGui));
        window->LoadResources();
        auto* pages = dynamic_cast<KCGUI_PageNumber*>(window->FindWidget(7));
        ASSERT_NE(pages, nullptr);
        // The count is written straight into the dots, so UpdateButtons has to follow for the
        // arrows to match three pages.
        pages->Dots().pageCount = 3;
        pages->UpdateButtons();
        window->Show(false);
        Tick(*window, 0.01f);
        // The pointer rests on the first control long enough for its hover to show.
        MoveTo(c.fromX, c.fromY);
        (void)window->OnMouseMove();
        Tick(*window, 0.2f);
        // Then it jumps onto the other and clicks at once, as a quick hand does.
        MoveTo(c.toX, c.toY);
        // When a window above has taken the move, this one still believes the pointer is on the
        // first control. The press must then look up the control under the pointer by itself, or
        // the click would go to button 3 instead of 4.
        if (c.moveReachesTheWindow)
            (void)window->OnMouseMove();
        PressLeft();
        (void)window->OnMouseDown(MOUSE_LEFT);
        ReleaseLeft();
        KS_GUI_EVENT* event = window->OnMouseUp(MOUSE_LEFT);
        // A click on the arrow is judged by its effect, the page going from 0 to 1. The returned
        // event is left unchecked in this case, hence the continue.
        if (c.clicked == 72) {
            EXPECT_EQ(pages->Dots().currentPage, 1u) << c.what;
            continue;
        }
        ASSERT_NE(event, nullptr) << c.what;
        EXPECT_EQ(event->id, c.clicked) << c.what;
        EXPECT_EQ(event->code, kGuiEventClicked) << c.what;
    }
}

} // namespace
} // namespace KAV::testing
