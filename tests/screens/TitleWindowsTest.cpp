/*
 * Drives the title window and its greeting the way a player would and checks what comes of it. A
 * test opens "Title" by name, presses buttons through OnButton or sends mouse events, lets the
 * windows settle, and then reads the host's calls, quits and saves, the player list and which
 * windows are open. The inherited fixture supplies that shared state. Order matters in two places:
 * a player added after opening is greeted here only after Refresh, and whatever waits for an
 * animation is checked after Settle.
 */
#include <gtest/gtest.h>

#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/render/KCRenderer.h"
#include "engine/scene/KCFontText.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "tests/screens/MenuFixture.h"

namespace KAV::testing {
namespace {

class TitleTest : public MenuFixture {
protected:
    // The vertices one frame of the window alone sends to the device.
    size_t DrawnVertices(KCWindow& window)
    {
        // Opening and settling may already have recorded draws, so the record is emptied first and
        // the sum covers this one frame.
        engine.Device().ForgetDraws();
        (void)g_renderer->BeginFrame();
        window.Draw();
        (void)g_renderer->EndFrame();
        size_t vertices = 0;
        for (const auto& draw : engine.Device().Recorded().draws)
            vertices += draw.vertices.size();
        return vertices;
    }

    // Returns void because the ASSERT macros leave the function with a plain return. Tests that
    // need a player from the start add one before calling this.
    void OpenTitle()
    {
        ASSERT_NE(windows->Open("Title"), nullptr);
        Settle();
        // Find also returns windows that are closed, so a non-null result does not show that a
        // window is open; IsOpen is the check for that.
        title = Find<gcWindow_Title>("Title");
        top = Find<gcWindow_TitleTop>("Title_Top");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(top, nullptr);
    }
    // Answers the open name question as a player would.
    void AnswerName(const std::wstring& name, bool ok = true)
    {
        auto* editbox = Find<KCWindow_Editbox>("Players_EditBox");
        ASSERT_TRUE(IsOpen("Players_EditBox"));
        ASSERT_TRUE(editbox->GetLineBox()->SetText(name));
        // The answer goes straight to the result call, with the text read back from the box, so no
        // button press or key is involved.
        editbox->CallResult(ok, editbox->GetText());
    }

    gcWindow_Title* title = nullptr;
    gcWindow_TitleTop* top = nullptr;
};

TEST_F(TitleTest, TheTitleOpensAndClosesItsGreeting)
{
    OpenTitle();
    EXPECT_TRUE(IsOpen("Title_Top"));
    // Only the title is told to hide. The greeting has to close because the title takes it along.
    title->Hide(false);
    Settle();
    EXPECT_FALSE(IsOpen("Title_Top"));
}

TEST_F(TitleTest, PlayWithAPlayerFadesToThePacks)
{
    AddPlayer(L"Ann");
    OpenTitle();
    title->OnButton(gcWindow_Title::kPlayId);
    EXPECT_TRUE(IsOpen("Fade_Transition"));
    EXPECT_TRUE(host.calls.empty()) << "the packs wait for the fade to cover the screen";
    Settle();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "ShowPacks");
    EXPECT_FALSE(IsOpen("Title"));
    EXPECT_FALSE(IsOpen("Fade_Transition"));
    // The fade window is used again by others. A callback left on it would show the packs at the
    // end of some later fade.
    EXPECT_FALSE(Find<KCWindow>("Fade_Transition")->showEndCallback.IsSet());
}

TEST_F(TitleTest, PlayWithoutAPlayerAsksANameThenCreatesSelectsSavesAndGoesOn)
{
    OpenTitle();
    title->OnButton(gcWindow_Title::kPlayId);
    Settle();
    ASSERT_TRUE(IsOpen("Players_EditBox"));
    // The limit is set on the line box by the time the question is open, before any name is
    // entered.
    EXPECT_EQ(Find<KCWindow_Editbox>("Players_EditBox")->GetLineBox()->characterLimit, 20u);
    AnswerName(L"Bob");
    // Checked without a Settle in between: the player is created, selected and saved inside the
    // answer itself, and only the move to the packs waits for the fade.
    ASSERT_NE(players.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Bob");
    EXPECT_EQ(host.saves, 1);
    Settle();
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back(), "ShowPacks");
}

TEST_F(TitleTest, CancellingTheNameChangesNothing)
{
    OpenTitle();
    title->OnButton(gcWindow_Title::kPlayId);
    Settle();
    // The name is filled in although the answer is a cancel, so the text alone must not be enough
    // to create a player.
    AnswerName(L"Bob", false);
    EXPECT_TRUE(players.GetPlayers().empty());
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TitleTest, ATakenNameIsRefused)
{
    AddPlayer(L"Ann");
    EXPECT_FALSE(gcWindow_Players::IsNameFree(0, L"Ann"));
    // Names are compared with regard to case: with "Ann" taken, "ann" is still free.
    EXPECT_TRUE(gcWindow_Players::IsNameFree(0, L"ann"));
    // A refused name gives null, adds nobody to the list and triggers no save.
    EXPECT_EQ(gcWindow_Players::CreateCurrentPlayer(L"Ann"), nullptr);
    EXPECT_EQ(players.GetPlayers().size(), 1u);
    EXPECT_EQ(host.saves, 0);
}

TEST_F(TitleTest, OptionsWithoutAPlayerAsksANameFirst)
{
    OpenTitle();
    title->OnButton(gcWindow_Title::kOptionsId);
    Settle();
    AnswerName(L"Cy");
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Cy");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TitleTest, ExitAsksAndOnlyYesEndsTheGame)
{
    OpenTitle();
    title->OnButton(gcWindow_Title::kExitId);
    Settle();
    auto* confirm = Find<KCWindow_Confirm>("Confirm_Exit");
    ASSERT_TRUE(IsOpen("Confirm_Exit"));
    confirm->OnButton(KCWindow_Confirm::kNoId);
    EXPECT_EQ(host.quits, 0);
    // The refused question must finish closing before Exit asks again. The same confirm window is
    // then reused, so the pointer found earlier still serves for the Yes.
    Settle();
    EXPECT_TRUE(IsOpen("Title"));
    title->OnButton(gcWindow_Title::kExitId);
    Settle();
    confirm->OnButton(KCWindow_Confirm::kYesId);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(TitleTest, WithoutAFadeTheTitleGoesOnAtOnce)
{
    AddPlayer(L"Ann");
    OpenTitle();
    // Windows are looked up by name, so renaming the fade makes it impossible to find. ShowPacks
    // must then be called inside StartGame, with no Settle in between.
    Find<KCWindow>("Fade_Transition")->SetName("Fade_Elsewhere");
    title->StartGame();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "ShowPacks");
}

TEST_F(TitleTest, AFadeOnItsWayOutDoesNotHoldTheTitleBack)
{
    AddPlayer(L"Ann");
    OpenTitle();
    (void)windows->Open("Fade_Transition");
    Settle();
    // The fade is still present but already closing. A title that hung its next step on this
    // window would make no host call here, as no frames run before the check.
    Find<KCWindow>("Fade_Transition")->Hide(false);
    title->StartGame();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "ShowPacks");
}

TEST_F(TitleTest, MissingWindowsAreSkipped)
{
    OpenTitle();
    // With both windows renamed, Play, Exit and the profile change each look up a question that
    // cannot be found. Nothing may be created and nothing may quit.
    for (const char* name : {"Players_EditBox", "Confirm_Exit"})
        Find<KCWindow>(name)->SetName(std::string(name) + "_gone");
    title->OnButton(gcWindow_Title::kPlayId);
    title->OnButton(gcWindow_Title::kExitId);
    top->ChangeProfile();
    Settle();
    EXPECT_TRUE(players.GetPlayers().empty());
    EXPECT_EQ(host.quits, 0);
}

TEST_F(TitleTest, AWindowOfAnotherClassIsTakenAsMissing)
{
    OpenTitle();
    // A plain window under the name of the confirm: nothing to set an answer on.
    Find<KCWindow>("Confirm_Exit")->SetName("Confirm_Exit_real");
    // The lookup by name now succeeds but the type does not match, so the window must stay closed
    // instead of appearing as a question without an answer.
    Find<KCWindow>("FeedBack_Heart")->SetName("Confirm_Exit");
    title->OnButton(gcWindow_Title::kExitId);
    Settle();
    EXPECT_FALSE(IsOpen("Confirm_Exit"));
}

// --- the greeting -------------------------------------------------------------------------

TEST_F(TitleTest, TheGreetingNamesThePlayer)
{
    OpenTitle();
    EXPECT_EQ(top->GetGreeting(), L"Hello!");
    EXPECT_TRUE(top->GetPlayerName().empty());
    // The greeting keeps its own "%s" and the name is held apart from it, so a name that contains
    // "%s" must come through unchanged.
    AddPlayer(L"%s Ann");
    top->Refresh();
    EXPECT_EQ(top->GetGreeting(), L"Hello, %s!");
    EXPECT_EQ(top->GetPlayerName(), L"%s Ann");
}

TEST_F(TitleTest, TheGreetingFollowsThePlayerThroughTheListDownToNone)
{
    AddPlayer(L"Anna");
    AddPlayer(L"Bob");
    OpenTitle();
    // Anna was added first and stays the current player although Bob came after her.
    ASSERT_EQ(top->GetPlayerName(), L"Anna");
    ASSERT_NE(windows->Open("Players"), nullptr);
    Settle();
    auto* list = Find<gcWindow_Players>("Players");
    ASSERT_NE(list, nullptr);
    struct Step {
        const wchar_t* deleted;
        const wchar_t* greeting;
        const wchar_t* name;
    };
    // Deleting Anna passes the greeting on to Bob; deleting Bob leaves nobody, so the text falls
    // back to "Hello!" with an empty name.
    const Step steps[] = {{L"Anna", L"Hello, %s!", L"Bob"}, {L"Bob", L"Hello!", L""}};
    for (const Step& step : steps) {
        list->DeletePlayer(step.deleted);
        Settle();
        EXPECT_EQ(top->GetGreeting(), step.greeting);
        EXPECT_EQ(top->GetPlayerName(), step.name);
    }
    // Choosing from an empty list must still lead back to the title, with the greeting for no
    // player.
    list->Choose();
    Settle();
    EXPECT_TRUE(IsOpen("Title_Top"));
    EXPECT_EQ(top->GetGreeting(), L"Hello!");
    EXPECT_TRUE(top->GetPlayerName().empty());
}

TEST_F(TitleTest, TheChangeLineLightsUnderThePointer)
{
    OpenTitle();
    // The shipped layout: the greeting at (512, 130), the change line a big line below.
    struct Case {
        int x, y;
        bool over;
    };
    // At x 512 the line is hit at y 140 and 168 but not at 100 or 230. At y 168 the points 300 and
    // 700 lie to its left and right.
    const Case cases[] = {
        {512, 168, true}, {512, 140, true}, {512, 100, false}, {512, 230, false},
        {300, 168, false}, {700, 168, false},
    };
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        (void)windows->OnMouseMove();
        EXPECT_EQ(top->IsHighlighted(), c.over) << c.x << "," << c.y;
    }
    EXPECT_EQ(top->GetHighlightColor(), 0xFF34B3A3u);
    EXPECT_EQ(top->GetNormalColor(), 0xFFD8D2C4u);
}

TEST_F(TitleTest, ALeftClickOnTheLineOpensThePlayers)
{
    AddPlayer(L"Ann");
    OpenTitle();
    MoveTo(512, 168);
    (void)windows->OnMouseMove();
    // The highlight is on before the right click, so the mouse button alone decides that nothing
    // opens.
    ASSERT_TRUE(top->IsHighlighted());
    (void)top->OnMouseUp(MOUSE_RIGHT);
    Settle();
    EXPECT_FALSE(IsOpen("Players"));
    MoveTo(512, 168);
    (void)windows->OnMouseMove();
    (void)top->OnMouseUp(MOUSE_LEFT);
    Settle();
    EXPECT_TRUE(IsOpen("Players"));
}

TEST_F(TitleTest, WithoutAPlayerTheLineAsksANameThenOpensThePlayers)
{
    OpenTitle();
    MoveTo(512, 168);
    (void)windows->OnMouseMove();
    (void)top->OnMouseUp(MOUSE_LEFT);
    // Lets the name question open before it is answered; the second Settle gives the player list
    // time to follow it.
    Settle();
    AnswerName(L"Dee");
    Settle();
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Dee");
    EXPECT_TRUE(IsOpen("Players"));
}

TEST_F(TitleTest, AModalWindowAboveTakesTheHighlightAway)
{
    AddPlayer(L"Ann");
    OpenTitle();
    MoveTo(512, 168);
    (void)windows->OnMouseMove();
    ASSERT_TRUE(top->IsHighlighted());
    (void)windows->Open("Confirm_Exit");
    // No mouse move comes in between: opening the window above is enough to drop the highlight,
    // and a click sent directly to the greeting then does nothing.
    EXPECT_FALSE(top->IsHighlighted());
    (void)top->OnMouseUp(MOUSE_LEFT);
    EXPECT_FALSE(IsOpen("Players"));
}

TEST_F(TitleTest, AClickWhileHidingIsIgnored)
{
    AddPlayer(L"Ann");
    OpenTitle();
    MoveTo(512, 168);
    (void)windows->OnMouseMove();
    top->Hide(false);
    ASSERT_TRUE(top->IsAnimating());
    (void)top->OnMouseUp(MOUSE_LEFT);
    // The first click arrives during the hide animation, the second with input switched off as
    // well. Neither may open the list.
    top->inputOff = true;
    (void)top->OnMouseUp(MOUSE_LEFT);
    Settle();
    EXPECT_FALSE(IsOpen("Players"));
}

TEST_F(TitleTest, WithoutTheAnchorOrTheFontsNothingIsDrawnOrHit)
{
    // The second has its anchor picture (one quad) but no greeting font: only the quad.
    const struct {
        const char* xml;
        size_t vertices;
    } variants[] = {
        {R"(<window _type="GG_WINDOW_TITLE_TOP" _name="T"><GUI/><settings shift="0 60">
             <font_big fntName="sans_bold_32"/><font_med fntName="sans_20"/></settings></window>)", 0},
        {R"(<window _type="GG_WINDOW_TITLE_TOP" _name="T"><GUI><IMAGE ID="1"/></GUI>
             <settings><font_big fntName="no_such_font"/><font_med fntName="sans_20"/></settings></window>)", 4},
    };
    for (const auto& [xml, vertices] : variants) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml));
        // The window is owned by this pointer and never opened, which is why resources and texts
        // are loaded by hand below.
        std::unique_ptr<KCWindow> window = windows->CreateWindowByType(document);
        auto* greeting = dynamic_cast<gcWindow_TitleTop*>(window.get());
        ASSERT_NE(greeting, nullptr);
        greeting->LoadResources();
        greeting->Refresh();
        EXPECT_EQ(DrawnVertices(*greeting), vertices) << xml;
        EXPECT_FALSE(greeting->IsOverChangeLine(512, 130)) << xml;
    }
}

TEST_F(TitleTest, TheShippedGreetingDraws)
{
    AddPlayer(L"Ann");
    OpenTitle();
    EXPECT_GT(DrawnVertices(*top), 0u);
}

TEST_F(TitleTest, TheGreetingFadesWithItsWindow)
{
    AddPlayer(L"Ann");
    OpenTitle();
    top->GetGuiRoot()->SetAlpha(0.0f);
    engine.Device().ForgetDraws();
    (void)g_renderer->BeginFrame();
    top->Draw();
    (void)g_renderer->EndFrame();
    size_t vertices = 0;
    for (const auto& draw : engine.Device().Recorded().draws)
        for (const KS_BATCH_VERTEX& vertex : draw.vertices) {
            EXPECT_EQ(vertex.color >> 24, 0u);
            ++vertices;
        }
    // The anchor picture alone makes 4 vertices, so more than 4 proves that text was drawn and
    // checked for zero alpha too.
    EXPECT_GT(vertices, 4u);
}

TEST_F(TitleTest, TheGreetingPutsTheSharedFontsBack)
{
    AddPlayer(L"Ann");
    OpenTitle();
    KCFontText* big = fonts.Find("sans_bold_32");
    KCFontText* medium = fonts.Find("sans_20");
    // Fonts are shared by name between windows. These marker values must survive Draw, or the next
    // user of the font would inherit the greeting's colour and alignment.
    big->color = 0x11223344;
    big->alignment = 0;
    medium->color = 0x55667788;
    medium->alignment = 8;
    top->Draw();
    EXPECT_EQ(big->color, 0x11223344u);
    EXPECT_EQ(big->alignment, 0);
    EXPECT_EQ(medium->color, 0x55667788u);
    EXPECT_EQ(medium->alignment, 8);
}

} // namespace
} // namespace KAV::testing
