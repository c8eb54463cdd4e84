// Each widget's press, move and release sequences, with the fault cases: only the left
// button toggles or grabs, zero divisors are guarded, the nine-piece minimum uses the
// corners, the line box refuses control characters.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_CHECKBOX5.h"
#include "engine/gui/KC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_LISTBOX.h"
#include "engine/gui/KC_GUI_PANEL.h"
#include "engine/gui/KC_GUI_PANEL9.h"
#include "engine/gui/KC_GUI_PROGRESS_BAR.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/KC_GUI_SLIDER13.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "tests/gui/GuiFixture.h"

namespace KAV {
namespace {

using WidgetTest = testing::GuiFixture;

// One button centred on (100, 100), shared by the three button tests. They aim at that point, so
// moving the button means changing their coordinates too.
constexpr const char* kButton =
    "<GUI><BUTTON5 ID='1' TEXTURE='gui button.ppm'><POSITION>100 100</POSITION></BUTTON5></GUI>";

// The full click seen from both sides: each input call returns the event code that came out, and
// the button's state is read after it. The release ends in the hovered state, not the normal one,
// because the pointer has not moved off.
TEST_F(WidgetTest, ButtonPressAndReleaseInPlace)
{
    Build(kButton);
    auto& button = Widget<KC_GUI_BUTTON5>(1);
    EXPECT_EQ(MoveTo(100, 100), kGuiEventPointerEntered);
    EXPECT_EQ(button.State(), KC_GUI_BUTTON5::kHovered);
    EXPECT_EQ(Press(), kGuiEventPressed);
    EXPECT_EQ(button.State(), KC_GUI_BUTTON5::kPressed);
    EXPECT_EQ(Release(), kGuiEventClicked);
    EXPECT_EQ(button.State(), KC_GUI_BUTTON5::kHovered);
    // Read after the whole sequence, so a texture reference taken again by one of the state
    // changes would show as a count above 1.
    EXPECT_EQ(References("button.ppm"), 1);
}

// A button gives up its press as soon as the pointer leaves. The release that follows finds
// nothing pressed and returns 0, so no click comes out.
TEST_F(WidgetTest, ButtonDraggedOffCancels)
{
    Build(kButton);
    auto& button = Widget<KC_GUI_BUTTON5>(1);
    MoveTo(100, 100);
    Press();
    EXPECT_EQ(MoveTo(110, 100), kGuiEventPointerLeft); // the edge is outside
    EXPECT_EQ(button.State(), KC_GUI_BUTTON5::kNormal);
    EXPECT_EQ(Release(), 0);
}

TEST_F(WidgetTest, ButtonIgnoresTheRightButtonAndNoticesAPointerAtRest)
{
    Build(kButton);
    auto& button = Widget<KC_GUI_BUTTON5>(1);
    // The pointer is written straight into the input state, so no move event reaches the button
    // and only the passing ticks can make it notice.
    g_input->mouseX = 100;
    g_input->mouseY = 100;
    Tick(0.05f);
    // One tick of 0.05 seconds is not enough; the second brings the total to 0.1 and the button
    // takes the hovered state.
    EXPECT_EQ(button.State(), KC_GUI_BUTTON5::kNormal);
    Tick(0.05f);
    EXPECT_EQ(button.State(), KC_GUI_BUTTON5::kHovered);
    // With the focus flag set, the refused right press cannot be put down to missing focus.
    button.SetFocusFlag(true);
    EXPECT_EQ(Press(MOUSE_RIGHT), 0);
    EXPECT_EQ(button.State(), KC_GUI_BUTTON5::kHovered);
}

// The check box stands where the button of the tests above does, with the same texture, so the two
// can be compared: they differ in what a release outside does.
constexpr const char* kCheckbox = "<GUI><CHECKBOX ID='1' TEXTURE='gui button.ppm'>"
                                  "<POSITION>100 100</POSITION></CHECKBOX></GUI>";

// Two full clicks, on and off again. The value turns over with the completed click, and the event
// codes are the same in both directions, so a caller has to ask IsChecked() for the result.
TEST_F(WidgetTest, CheckBoxClicksToggle)
{
    Build(kCheckbox);
    auto& box = Widget<KC_GUI_CHECKBOX5>(1);
    EXPECT_EQ(MoveTo(100, 100), kGuiEventPointerEntered);
    EXPECT_EQ(Press(), kGuiEventPressed);
    EXPECT_EQ(Release(), kGuiEventClicked);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(MoveTo(101, 100), kGuiEventPointerEntered); // every move over a checked box
    EXPECT_EQ(Press(), kGuiEventPressed);
    EXPECT_EQ(Release(), kGuiEventClicked);
    EXPECT_FALSE(box.IsChecked());
    // Unchecking leaves the hovered state, since the pointer still rests on the box.
    EXPECT_EQ(box.State(), KC_GUI_CHECKBOX5::kHovered);
}

// Unlike the button, a pressed check box keeps its press when the pointer leaves, and the release
// counts wherever it happens.
TEST_F(WidgetTest, CheckBoxReleasedOutsideStillChecks)
{
    Build(kCheckbox);
    auto& box = Widget<KC_GUI_CHECKBOX5>(1);
    MoveTo(100, 100);
    Press();
    MoveTo(300, 300);
    // At (300, 300) the pointer is far off the box, yet the state is still pressed; this is what
    // lets the next release check it.
    EXPECT_EQ(box.State(), KC_GUI_CHECKBOX5::kPressed);
    EXPECT_EQ(Release(), kGuiEventClicked);
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(WidgetTest, KeysAndOtherButtonsOverACheckBoxChangeNothing)
{
    Build(kCheckbox);
    auto& box = Widget<KC_GUI_CHECKBOX5>(1);
    MoveTo(100, 100);
    EXPECT_EQ(Key(' ', L' '), 0);
    EXPECT_EQ(KeyUp(' '), 0);
    // The right button is tried as a press and a release, because a box that refused only the
    // press could still toggle on the release.
    EXPECT_EQ(Press(MOUSE_RIGHT), 0);
    EXPECT_EQ(Release(MOUSE_RIGHT), 0);
    EXPECT_FALSE(box.IsChecked());
    // Setting the value from code needs no press or tick; it can be read back at once.
    box.SetChecked(true, false);
    EXPECT_TRUE(box.IsChecked());
}

// The switch changes on the press, not on the release, and then moves its knob over time. Until
// the knob arrives, further presses leave the value alone.
TEST_F(WidgetTest, SwitchTogglesOnThePressAndIgnoresPressesWhileMoving)
{
    Build("<GUI><CHECKBOX_IOS ID='1' TX_PANEL='gui panel.ppm' TX_BTN='gui knob.ppm'>"
          "<POSITION>200 200</POSITION></CHECKBOX_IOS></GUI>");
    auto& toggle = Widget<KC_GUI_CHECKBOX_IOS>(1);
    EXPECT_TRUE(toggle.IsChecked());
    EXPECT_EQ(toggle.KnobTransform().position.x, -90.0f); // left end when checked
    MoveTo(200, 200);
    EXPECT_EQ(Key('A', L'a'), 0); // a key over it changes nothing
    EXPECT_EQ(Press(), kGuiEventClicked);
    EXPECT_FALSE(toggle.IsChecked());
    EXPECT_FALSE(toggle.IsIdle());
    // The second press still reports a click although the value stays false, so the event code
    // alone does not prove a change.
    EXPECT_EQ(Press(), kGuiEventClicked);
    EXPECT_FALSE(toggle.IsChecked());
    // Half a second in five steps is enough for the knob to travel the 180 pixels from -90 to 90.
    for (int i = 0; i < 5; ++i)
        Tick(0.1f);
    EXPECT_TRUE(toggle.IsIdle());
    EXPECT_EQ(toggle.KnobTransform().position.x, 90.0f);
    // With true as the second argument the knob stands at its new end without a tick in between.
    toggle.SetChecked(true, true);
    EXPECT_EQ(toggle.KnobTransform().position.x, -90.0f);
}

constexpr const char* kLinebox =
    "<GUI><LINEBOX ID='1' TEXTURE='gui line.ppm' FONT='gui font.xml' FONT_TEXTURE='gui tile.ppm' "
    "MAXLEN='8'><POSITION>300 300</POSITION></LINEBOX></GUI>";

// Key() takes a key code and a typed character. The text receives the character, as the pair 'N'
// and L'n' shows, while the editing keys work by their code. Each step below depends on the caret
// left by the one before.
TEST_F(WidgetTest, LineBoxTakesFocusAndTypedCharacters)
{
    Build(kLinebox);
    auto& box = Widget<KC_GUI_LINEBOX>(1);
    // The same key is accepted after the press below, so this 0 comes from the missing focus
    // alone.
    EXPECT_EQ(Key('A', L'A'), 0); // not focused yet
    MoveTo(300, 300);
    EXPECT_EQ(Press(), kGuiEventPressed);
    EXPECT_TRUE(box.HasFocus());
    EXPECT_EQ(Key('A', L'A'), kGuiEventValueChanged);
    EXPECT_EQ(Key('N', L'n'), kGuiEventValueChanged);
    EXPECT_EQ(Key('5', L'%'), kGuiEventValueChanged);
    EXPECT_EQ(box.GetText(), L"An%");
    EXPECT_EQ(box.Caret(), 3);
    // From caret 3 the two calls with 37 step back to 1. Code 8 then removes the character before
    // the caret, the A, leaving "n%" with the caret at 0.
    Key(37);
    Key(37);
    Key(8);
    EXPECT_EQ(box.GetText(), L"n%");
    EXPECT_EQ(box.Caret(), 0);
    // At the start of the text neither key has anything to act on, and the caret must not go below
    // 0.
    Key(8);
    Key(37);
    EXPECT_EQ(box.Caret(), 0);
    // Code 46 removes the character after the caret, here the n, and the caret stays where it is.
    Key(46);
    EXPECT_EQ(box.GetText(), L"%");
    // The text is one character long, so the second step right must stop at 1.
    Key(39);
    Key(39);
    EXPECT_EQ(box.Caret(), 1);
    // Behind the last character there is nothing to remove, and the text stays as it is.
    Key(46);
    EXPECT_EQ(box.GetText(), L"%");
}

// Three kinds of refusal in one box: single keys, typing beyond the length limit, and whole texts
// handed to SetText().
TEST_F(WidgetTest, LineBoxRefusals)
{
    Build(kLinebox);
    auto& box = Widget<KC_GUI_LINEBOX>(1);
    // This list is set by the owner of the box, and the first three cases below depend on it.
    box.refusedCharacters = L" .-";
    MoveTo(300, 300);
    Press();
    struct Case {
        int code;
        wchar_t typed;
    };
    // After the three listed characters come control characters and keys refused by their code.
    // The pairs with L'x' matter most: the character is printable, so only the codes 38, 36 and 45
    // can be the reason for refusing it.
    const Case refused[] = {{' ', L' '}, {0xBE, L'.'}, {0xBD, L'-'}, {13, L'\r'},
                            {27, 0x1B},  {38, L'x'},   {36, L'x'},   {45, L'x'},
                            {9, L'\t'},  {'C', 0x03},  {'H', 0x7F},  {'Q', 0}};
    for (const Case& c : refused)
        EXPECT_EQ(Key(c.code, c.typed), 0) << c.code;
    EXPECT_EQ(box.GetText(), L"");
    // Ten keys against a limit of 8: the last two are dropped and the first eight stay.
    for (int i = 0; i < 10; ++i)
        Key('A', L'a');
    EXPECT_EQ(box.GetText(), L"aaaaaaaa"); // the character limit of 8
    // A text of nine characters is refused whole, not cut to eight, and the old text survives.
    EXPECT_FALSE(box.SetText(L"ninechars"));
    EXPECT_EQ(box.GetText(), L"aaaaaaaa");
    // SetText() holds to the same rule as typing: one control character makes it refuse the text.
    EXPECT_FALSE(box.SetText(L"a\x01"));
    EXPECT_TRUE(box.SetText(L"Bob"));
    // The caret stood at 8 after the typing. SetText() puts it back to 0, not behind the new text,
    // so typing would go in front of "Bob".
    EXPECT_EQ(box.Caret(), 0);
}

// Width can stop the typing in two ways: the text has reached its pixel limit, or the input area
// is too narrow to begin with.
TEST_F(WidgetTest, LineBoxKeepsItsPixelLimitAndItsWidth)
{
    Build("<GUI><LINEBOX ID='1' TEXTURE='gui line.ppm' FONT='gui font.xml' "
          "FONT_TEXTURE='gui tile.ppm' MAXLENPIX='20'><POSITION>300 300</POSITION></LINEBOX>"
          "<LINEBOX ID='2' TEXTURE='gui tile.ppm' FONT='gui font.xml' FONT_TEXTURE='gui tile.ppm'>"
          "<POSITION>500 500</POSITION><INPUT_AREA>0 0 0 0</INPUT_AREA></LINEBOX></GUI>");
    MoveTo(300, 300);
    Press();
    // The check is made before a character goes in, so the text may end up wider than the limit:
    // the third brings it to 24 pixels against 20, and the last two keys are refused.
    for (int i = 0; i < 5; ++i)
        Key('A', L'a');
    // Extended only while narrower than the limit: 0, 8 and 16 pixels let a character in.
    EXPECT_EQ(Widget<KC_GUI_LINEBOX>(1).GetText(), L"aaa");

    // An 8-pixel-wide input area has no room for a character and twice its advance.
    MoveTo(500, 500);
    Press();
    // Focus is confirmed first, so that the 0 from the key can only come from the lack of room.
    EXPECT_TRUE(Widget<KC_GUI_LINEBOX>(2).HasFocus());
    EXPECT_EQ(Key('A', L'a'), 0);
}

// The caret shows only while the box has focus, and a press elsewhere normally ends both. The
// second half repeats that press with the focus locked.
TEST_F(WidgetTest, LineBoxClickOutsideTakesTheFocusUnlessLocked)
{
    Build(kLinebox);
    auto& box = Widget<KC_GUI_LINEBOX>(1);
    MoveTo(300, 300);
    Press();
    Tick(0.01f);
    EXPECT_TRUE(box.IsCaretVisible());
    // The long tick carries the caret past its visible phase; its state is read after one more
    // short tick.
    Tick(0.6f);
    Tick(0.01f);
    EXPECT_FALSE(box.IsCaretVisible()); // blinked
    MoveTo(10, 10);
    Press();
    EXPECT_FALSE(box.HasFocus());
    // The tick gives the caret a chance to come back; without focus it must stay hidden.
    Tick(0.01f);
    EXPECT_FALSE(box.IsCaretVisible());

    // The pointer is still at (10, 10), so the press below is the same one that took the focus
    // before. The key after it shows that the box also goes on accepting input.
    box.pressFocusLocked = true;
    box.SetFocus(true);
    Press();
    EXPECT_TRUE(box.HasFocus());
    EXPECT_EQ(Key('A', L'a'), kGuiEventValueChanged);
}

// The text contains "%s" on purpose. If it were used as a format string, the conversion would
// swallow two characters or read an argument that was never passed.
TEST_F(WidgetTest, LabelsDrawTheirTextVerbatim)
{
    Build("<GUI><WLABEL ID='1' FONT='gui font.xml' FONT_TEXTURE='gui tile.ppm' TEXT='A%sB'/>"
          "</GUI>");
    auto& label = Widget<KC_GUI_WLABEL>(1);
    ASSERT_TRUE(label.IsLoaded());
    // Clears what was recorded so far, so the count below covers this one frame only.
    engine.Device().ForgetDraws();
    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    gui->Draw();
    ASSERT_EQ(g_renderer->EndFrame(), 0);
    // Six indices draw one quad and each glyph is a quad, so dividing by 6 turns index counts into
    // glyphs. The label is the only widget described, which keeps other quads out of the sum.
    int glyphs = 0;
    for (const auto& draw : engine.Device().Recorded().draws)
        glyphs += draw.indexCount / 6;
    EXPECT_EQ(glyphs, 4); // A, %, s and B: nothing taken for a conversion
}

// Four rows in a list that shows three, with "two" in it twice: the tests need a row beyond the
// drawn ones and a text that is not unique.
constexpr const char* kList =
    "<GUI><LISTBOX ID='1' LIST_TEXTURE='gui tile.ppm' PANEL_TEXTURE='gui panel.ppm' "
    "SLIDER12_TEXTURE='gui tile.ppm' FONT='gui font.xml' FONT_TEXTURE='gui tile.ppm'>"
    "<POSITION>500 300</POSITION><ITEMS><i>one</i><i>two</i><i>two</i><i>four</i></ITEMS>"
    "</LISTBOX></GUI>";

// Rows are picked by the pointer's height in the list or stepped through by key. Both end in the
// same selection index, counted from 0.
TEST_F(WidgetTest, ListBoxRowsAndArrows)
{
    Build(kList);
    auto& list = Widget<KC_GUI_LISTBOX>(1);
    EXPECT_EQ(list.RowHeight(), 30); // 90 pixels, three rows
    // The list is 90 pixels high and centred on 300, so its top is at 255. An offset of 10 falls
    // into row 0 and one of 80 into row 2, since 80 / 30 is 2.
    MoveTo(500, 255 + 10);
    EXPECT_EQ(Press(), kGuiEventPressed);
    EXPECT_EQ(list.Selection(), 0);
    MoveTo(500, 255 + 80);
    Press();
    EXPECT_EQ(list.Selection(), 2);
    // The arrows act on the key's release and return 0 even when the selection moves, so a caller
    // cannot learn of the change from the event.
    EXPECT_EQ(KeyUp(40), 0);
    EXPECT_EQ(list.Selection(), 3); // drawn or not, arrows reach every row
    // Row 3 is the last one; the selection stops there and does not wrap round to 0.
    KeyUp(40);
    EXPECT_EQ(list.Selection(), 3);
    list.SetSelection(0);
    KeyUp(38);
    EXPECT_EQ(list.Selection(), 0);
    // Rows 1 and 2 both read "two", and the later one ends up selected.
    list.SelectByText(L"two");
    EXPECT_EQ(list.Selection(), 2);
    // An index of -1 stands for no selection, and the text is then a null pointer that callers
    // have to check for.
    list.SetSelection(-1);
    EXPECT_EQ(list.GetSelectedText(), nullptr);
}

// Clearing drops the selection together with the rows, and a later AddItem() does not bring it
// back. Only an explicit choice makes the selected text available again.
TEST_F(WidgetTest, AClearedListBoxHasNoRowsAndNoSelection)
{
    Build(kList);
    auto& list = Widget<KC_GUI_LISTBOX>(1);
    list.Clear();
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(list.GetSelectedText(), nullptr);
    list.AddItem("five");
    EXPECT_EQ(list.GetSelectedText(), nullptr) << "a new row is not selected by itself";
    list.SelectByText(L"five");
    ASSERT_NE(list.GetSelectedText(), nullptr);
    EXPECT_EQ(*list.GetSelectedText(), L"five");
}

// 90 pixels shared among 99999 slots give a whole-number row height of 0. Finding a row by
// dividing the pointer's offset by that height would divide by zero, so the press has to be turned
// down first.
TEST_F(WidgetTest, ListBoxRowsOfNoHeightPickNothing)
{
    Build(kList);
    auto& list = Widget<KC_GUI_LISTBOX>(1);
    list.SetRowTexture("", 0); // all rows: 99999 slots
    list.SetSize(200, 90);
    EXPECT_EQ(list.RowHeight(), 0);
    // The pointer is at the centre of the list, so the refusal cannot be explained by a miss.
    MoveTo(500, 300);
    EXPECT_EQ(Press(), 0);
    EXPECT_EQ(list.Selection(), 0);
}

// Two panels, of which only the first may move. A dragged panel follows the pointer by the same
// distance: 30 pixels right takes it from 300 to 330.
TEST_F(WidgetTest, PanelsDragWhenMovable)
{
    Build("<GUI><PANEL ID='1' TEXTURE='gui panel.ppm'><POSITION>300 300</POSITION></PANEL>"
          "<PANEL ID='2' TEXTURE='gui panel.ppm' MOVABLE='0'><POSITION>700 300</POSITION>"
          "</PANEL></GUI>");
    auto& panel = Widget<KC_GUI_PANEL>(1);
    EXPECT_EQ(MoveTo(300, 300), kGuiEventPointerEntered);
    EXPECT_EQ(Press(), kGuiEventPressed);
    EXPECT_EQ(MoveTo(330, 300), kGuiEventDragged);
    EXPECT_EQ(panel.Transform().position.x, 330.0f);
    EXPECT_EQ(Release(), kGuiEventClicked);
    // Once released, a move over the panel is no longer a drag and reports nothing.
    EXPECT_EQ(MoveTo(340, 300), 0);

    EXPECT_EQ(MoveTo(700, 300), kGuiEventPointerLeft); // the first answer ends the walk
    EXPECT_EQ(MoveTo(700, 300), kGuiEventPointerEntered);
    Press();
    // The press was made on the second panel, but with MOVABLE set to 0 the move neither reports a
    // drag nor shifts it.
    EXPECT_EQ(MoveTo(710, 300), 0);
    EXPECT_EQ(Widget<KC_GUI_PANEL>(2).Transform().position.x, 700.0f);
    MoveTo(10, 10);
    Press();
    EXPECT_FALSE(panel.HasFocus());
}

// The pointer crossed the panel, then its button, then left for another window far away: the
// button's answer ended that move's walk, so the panel never saw the pointer leave. A press
// there is not the panel's (it would report a click on a window the pointer is not over).
TEST_F(WidgetTest, PanelsTakeNoPressWhereThePointerIsNot)
{
    // The two halves of a panel's element; the loop puts the shared position and the inner button
    // between them, so both panel kinds run through the same steps.
    struct Case {
        const char* open;
        const char* close;
    };
    const Case cases[] = {
        {"<PANEL ID='1' TEXTURE='gui panel.ppm' MOVABLE='0'>", "</PANEL>"},
        {"<PANEL9 ID='1' TX_1_1='gui corner.ppm' TX_1_2='gui tile.ppm' TX_1_3='gui corner.ppm' "
         "TX_2_1='gui tile.ppm' TX_2_2='gui tile.ppm' TX_2_3='gui tile.ppm' "
         "TX_3_1='gui corner.ppm' TX_3_2='gui tile.ppm' TX_3_3='gui corner.ppm'>"
         "<SIZE>200 90</SIZE>",
         "</PANEL9>"},
    };
    for (const Case& panel : cases) {
        SCOPED_TRACE(panel.open);
        Build(std::string("<GUI>") + panel.open + "<POSITION>300 300</POSITION><CONTEXT>" +
              "<BUTTON5 ID='2' TEXTURE='gui button.ppm'><POSITION>60 0</POSITION></BUTTON5>" +
              "</CONTEXT>" + panel.close + "</GUI>");
        // The button sits 60 pixels right of the panel's centre, at 360. The point 250 is
        // therefore on the panel alone, which makes this first answer the panel's own.
        EXPECT_EQ(MoveTo(250, 300), kGuiEventPointerEntered);
        EXPECT_EQ(MoveTo(360, 300), kGuiEventPointerEntered); // the button's
        EXPECT_EQ(MoveTo(900, 700), kGuiEventPointerLeft);    // the button's again
        EXPECT_EQ(Press(), 0);
        EXPECT_EQ(Release(), 0);
        // Where the pointer is over the panel, its press and click are as before.
        EXPECT_EQ(ClickAt(250, 300), kGuiEventClicked);
    }
}

// The smallest size is two corners across and two down, 32 by 32. The edge pieces are deliberately
// larger than the corners, so a minimum taken from them would give another number.
TEST_F(WidgetTest, NinePiecePanelMinimumIsMadeOfItsCorners)
{
    Build("<GUI><PANEL9 ID='1' TX_1_1='gui corner.ppm' TX_1_2='gui tile.ppm' "
          "TX_1_3='gui corner.ppm' TX_2_1='gui tall.ppm' TX_2_2='gui tile.ppm' "
          "TX_2_3='gui tall.ppm' TX_3_1='gui corner.ppm' TX_3_2='gui tile.ppm' "
          "TX_3_3='gui corner.ppm'/></GUI>");
    auto& frame = Widget<KC_GUI_PANEL9>(1);
    EXPECT_EQ(frame.MinimumWidth(), 32.0f);
    EXPECT_EQ(frame.MinimumHeight(), 32.0f); // corners, not the 24-pixel edges
    // A size below the minimum is raised to it, not refused.
    frame.SetSize(10, 10);
    EXPECT_EQ(frame.Width(), 32.0f);
    // The corners keep their size and the centre takes the rest: 132 - 32 = 100 and 72 - 32 = 40.
    frame.SetSize(132, 72);
    const KS_QUAD* centre = frame.PieceQuad(KC_GUI_PANEL9::kCentre);
    EXPECT_EQ(centre->Width(), 100.0f);
    EXPECT_EQ(centre->Height(), 40.0f);
    // The 100-pixel centre repeats its 8-pixel tile 12.5 times. Coordinates beyond 1 repeat only
    // with wrapping on, hence the render state check that follows.
    EXPECT_FLOAT_EQ(centre->vertices[1].u, 12.5f); // tiled, not stretched
    EXPECT_NE(centre->renderState & KCRenderer::kStateWrapU, 0u);
}

// The bar's fields are plain values that take effect in UpdateBar(). The done callback fires on
// the first update after the flag is set, not on each update while it stays set.
TEST_F(WidgetTest, ProgressBarFillsFromTheLeftAndFiresDoneOncePerSetting)
{
    Build("<GUI><PROGRESS_BAR ID='1' TEXTURE='gui bar.ppm'/></GUI>");
    auto& bar = Widget<KC_GUI_PROGRESS_BAR>(1);
    EXPECT_EQ(bar.Width(), 200.0f);
    int calls = 0;
    // The callback is a lambda without captures, so it cannot reach a local variable directly. A
    // static pointer can be named inside it, and it is aimed at this run's counter before use.
    static int* counter = nullptr;
    counter = &calls;
    KS_CALLBACK done;
    done.function = [](intptr_t) {
        ++*counter;
        return 0;
    };
    bar.doneCallback = &done;
    bar.fill = 0.25f;
    bar.UpdateBar();
    // A quarter of the 200-pixel bar.
    EXPECT_EQ(bar.Fill().Width(), 50.0f);
    bar.done = true;
    bar.UpdateBar();
    bar.UpdateBar();
    EXPECT_EQ(calls, 1);
    // An update with the flag cleared arms the callback again, so the next setting brings the
    // count to 2.
    bar.done = false;
    bar.UpdateBar();
    bar.done = true;
    bar.UpdateBar();
    EXPECT_EQ(calls, 2);
}

constexpr const char* kSimpleSlider = "<GUI><SIMPLESLIDER ID='1' PROGRESS='gui bar.ppm' "
                                      "RUNNER='gui runner.ppm'><POSITION>400 400</POSITION>"
                                      "</SIMPLESLIDER></GUI>";

// The runner's centre travels 180 pixels, from 310 to 490 around the slider's centre at 400. Only
// a press on the runner starts a drag; the bare track does not react.
TEST_F(WidgetTest, SimpleSliderDragsItsRunnerWithinTheTrack)
{
    Build(kSimpleSlider);
    auto& slider = Widget<KC_GUI_SIMPLE_SLIDER>(1);
    EXPECT_EQ(slider.TrackLength(), 180.0f);
    MoveTo(350, 400);
    EXPECT_EQ(Press(), 0); // beside the runner
    MoveTo(310, 400);      // the runner at value 0
    EXPECT_EQ(Key('A', L'a'), 0);
    EXPECT_EQ(Press(), kGuiEventPressed);
    // 90 pixels from the start of a 180-pixel track give 0.5.
    EXPECT_EQ(MoveTo(400, 400), kGuiEventDragged);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    // Far beyond the end the value stops at 1, and the runner stops at 90, half the track from the
    // slider's centre.
    MoveTo(1000, 400);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(slider.RunnerTransform().position.x, 90.0f);
    EXPECT_EQ(Release(), kGuiEventClicked);
    EXPECT_FALSE(slider.IsDragging());
}

// The knob texture serves as a track no longer than its runner, so no length is left to divide by.
// The value has to stay 0, and the position has to remain a number, because a NaN would spread
// into the transform.
TEST_F(WidgetTest, SimpleSliderWithoutTrackStaysAtZero)
{
    Build("<GUI><SIMPLESLIDER ID='1' PROGRESS='gui knob.ppm' RUNNER='gui runner.ppm'/></GUI>");
    auto& slider = Widget<KC_GUI_SIMPLE_SLIDER>(1);
    EXPECT_LE(slider.TrackLength(), 0.0f);
    slider.SetValueFromX(300);
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_FALSE(std::isnan(slider.RunnerTransform().position.x));
}

// Wraps a test's own attributes in the parts all these sliders share. The attributes go in as they
// are, so each caller supplies START and END and may add a range, a step or a value.
std::string Slider13(const std::string& attributes)
{
    return "<GUI><SLIDER13 ID='1' TEXTURE='gui slider13.ppm' RADIUS='8' " + attributes + "/></GUI>";
}

TEST_F(WidgetTest, Slider13CapsStepWithinTheRange)
{
    Build(Slider13("START='100 100' END='400 100' VALUE='95'"));
    auto& slider = Widget<KC_GUI_SLIDER13>(1);
    // The cap positions are taken in world space because they serve as pointer targets. They are
    // read once, as a changed value moves the thumb and not the caps.
    const KS_VECTOR3 end = slider.PartTransform(KC_BASESLIDER::kEndCap).GetWorld().position;
    const KS_VECTOR3 start = slider.PartTransform(KC_BASESLIDER::kStartCap).GetWorld().position;
    EXPECT_EQ(end.x, 395.0f);
    // Returns what the release reports; for a cap that is the value change.
    auto clickAt = [&](const KS_VECTOR3& p) {
        MoveTo(static_cast<int>(p.x), static_cast<int>(p.y));
        Press();
        return Release();
    };
    // From 95 one click reaches 100; the next finds the slider at its maximum and must not pass
    // it. The start cap is then tried the same way at 0.
    EXPECT_EQ(clickAt(end), kGuiEventValueChanged);
    EXPECT_EQ(slider.Value(), 100.0f);
    clickAt(end);
    EXPECT_EQ(slider.Value(), 100.0f);
    slider.SetValue(0.0f);
    clickAt(start);
    EXPECT_EQ(slider.Value(), 0.0f);
}

// A drag sets the value from the pointer's place on the track and brings it down to a multiple of
// the step, which is 5 when none is given.
TEST_F(WidgetTest, Slider13DragSnapsToTheStep)
{
    // Caps at 105 and 395, thumb from 120 to 380: 2.6 pixels per unit.
    Build(Slider13("START='100 100' END='400 100'"));
    auto& slider = Widget<KC_GUI_SLIDER13>(1);
    struct Case {
        float value; // where the pointer is, in units
        float expected;
    };
    // The first case tells rounding down from rounding to the nearest: 37.8 becomes 35, not 40.
    // The last one lies past the end of the track and is held at 100.
    const Case cases[] = {{37.8f, 35.0f}, {3.0f, 0.0f}, {97.0f, 95.0f}, {100.5f, 100.0f}};
    for (const Case& c : cases) {
        // Each case starts with the thumb back at 120, where the press has to find it.
        slider.SetValue(0.0f);
        MoveTo(120, 100);
        ASSERT_EQ(Press(), kGuiEventPressed);
        // The pointer has whole pixels only: 37.8 units come to 218.28 and become 218, which is
        // still about 37.7 units.
        const int x = static_cast<int>(std::lround(120.0f + 2.6f * c.value));
        EXPECT_EQ(MoveTo(x, 100), kGuiEventValueChanged);
        EXPECT_EQ(slider.Value(), c.expected) << c.value;
        Release();
    }
}

// Two settings that could upset a division: a range whose ends are equal, and a step smaller than
// one.
TEST_F(WidgetTest, Slider13GuardsItsDivisors)
{
    Build(Slider13("START='100 100' END='400 100' STEP='0.5' MIN='10' MAX='10'"));
    auto& slider = Widget<KC_GUI_SLIDER13>(1);
    MoveTo(120, 100);
    ASSERT_EQ(Press(), kGuiEventPressed);
    // With both ends at 10 there is a single possible value. The drag is still reported, and the
    // value must come out as 10, not as the result of 0 / 0.
    EXPECT_EQ(MoveTo(200, 100), kGuiEventValueChanged);
    EXPECT_EQ(slider.Value(), 10.0f);

    Build(Slider13("START='100 100' END='400 100' STEP='0.5'"));
    auto& fine = Widget<KC_GUI_SLIDER13>(1);
    MoveTo(120, 100);
    Press();
    // At 2.6 pixels per unit, 26 pixels are 10 units, a value the half-unit step has to let
    // through.
    MoveTo(120 + 26, 100); // 10 units
    EXPECT_EQ(fine.Value(), 10.0f);
}

// The angle follows the direction from START to END, so swapping the two turns the slider round. A
// level track running left to right reports a full turn, not 0, which matters to code that
// compares angles.
TEST_F(WidgetTest, Slider13PiecesTurnWithTheTrack)
{
    struct Case {
        const char* track;
        float angle;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {{"START='0 0' END='0 200'", pi / 2.0f},
                          {"START='200 0' END='0 0'", pi},
                          {"START='0 0' END='200 0'", 2.0f * pi}};
    for (const Case& c : cases) {
        Build(Slider13(c.track));
        EXPECT_NEAR(Widget<KC_GUI_SLIDER13>(1).Angle(), c.angle, 1e-5f) << c.track;
    }
    // No value is given, and the thumb stands at the middle of a range from -50 to 50, which is 0
    // in the slider's own coordinates.
    Build(Slider13("START='100 100' END='400 100' MIN='-50' MAX='50'"));
    auto& centred = Widget<KC_GUI_SLIDER13>(1);
    EXPECT_NEAR(centred.PartTransform(KC_BASESLIDER::kThumb).position.x, 0.0f, 1e-4f);
}

// The buttons step a page index counted from 0, and the one that would lead past an end is
// disabled. The change callback runs once for each real step.
TEST_F(WidgetTest, PageIndicatorButtonsStopAtTheEnds)
{
    // The buttons are placed relative to the indicator at 500, so the next button is hit at 600.
    Build("<GUI><PAGE_NUMBER ID='1' FILE='gui dot.ppm'><POSITION>500 700</POSITION><BUTTONS>"
          "<prev ID='11' TEXTURE='gui button.ppm'><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1"
          "</TRANSFORM></prev><next ID='12' TEXTURE='gui button.ppm'><TRANSFORM>100 0 0 0 0 0 "
          "0 0 0 1 1 1</TRANSFORM></next></BUTTONS></PAGE_NUMBER></GUI>");
    auto& pages = Widget<KCGUI_PageNumber>(1);
    int changes = 0;
    static int* counter = nullptr;
    counter = &changes;
    pages.pageChange = [](intptr_t) { ++*counter; };
    // The page count is written directly, so UpdateButtons() has to be called for the buttons to
    // follow it.
    pages.Dots().pageCount = 3;
    pages.UpdateButtons();
    EXPECT_EQ(pages.Previous().State(), KC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(pages.Next().State(), KC_GUI_BUTTON5::kNormal);
    EXPECT_EQ(ClickAt(600, 700), 0); // the indicator's own record, code 0
    EXPECT_EQ(pages.Dots().currentPage, 1u);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pages.Previous().State(), KC_GUI_BUTTON5::kNormal);
    ClickAt(600, 700);
    EXPECT_EQ(pages.Dots().currentPage, 2u);
    EXPECT_EQ(pages.Next().State(), KC_GUI_BUTTON5::kDisabled);
    // The third click meets a disabled button: the page stays at 2, the last of three, and the
    // callback count does not rise.
    ClickAt(600, 700);
    EXPECT_EQ(pages.Dots().currentPage, 2u);
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace KAV
