// The description reader against small fixtures: element case, required keys, the shared
// keys and their order, nesting, scripts, and the localiser.

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_CHECKBOX5.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_LISTBOX.h"
#include "engine/gui/KC_GUI_PANEL.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "tests/gui/GuiFixture.h"

namespace KAV {
namespace {

using ReaderTest = testing::GuiFixture;

// Turns small XML texts into widgets and checks what the reader accepts, refuses and passes on.
// Read gives a single widget, or null for an unknown element or a missing required attribute, and
// its document is gone when it returns, so the widget has to stand without it. Tests that need a
// whole tree, or widgets with their resources, use the fixture's Build and then look widgets up by
// ID. A failed parse is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::unique_ptr<KC_GUI_OBJECT> Read(const std::string& xml)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return CreateGuiObjectFromXml(document.document_element());
}

// Element names match in either case, but a lower-case id does not count as ID, so the button is
// refused for lack of a required attribute.
TEST_F(ReaderTest, ElementNamesIgnoreCaseAttributeNamesDoNot)
{
    auto button = Read("<button5 ID='4' TEXTURE='gui button.ppm'/>");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Type(), kGuiTypeButton5);
    EXPECT_EQ(button->Id(), 4);
    EXPECT_EQ(Read("<button5 id='4' TEXTURE='gui button.ppm'/>"), nullptr);
    EXPECT_EQ(Read("<BUTTON6 ID='4' TEXTURE='x'/>"), nullptr);
}

// Proves both sides of the rule for each element: the listed attributes are enough, and none of
// them can be left out.
TEST_F(ReaderTest, EachRequiredAttributeIsNeeded)
{
    struct Case {
        const char* element;
        const char* attributes; // all required ones
    };
    const Case cases[] = {
        {"WLABEL", "ID='1' FONT='f' FONT_TEXTURE='t'"},
        {"BUTTON5", "ID='1' TEXTURE='t'"},
        {"PANEL", "ID='1' TEXTURE='t'"},
        {"CHECKBOX", "ID='1' TEXTURE='t'"},
        {"CHECKBOX_IOS", "ID='1' TX_PANEL='p' TX_BTN='b'"},
        {"LINEBOX", "ID='1' TEXTURE='t' FONT='f' FONT_TEXTURE='t'"},
        {"LISTBOX", "ID='1' LIST_TEXTURE='l' PANEL_TEXTURE='p' SLIDER12_TEXTURE='s' FONT='f' "
                    "FONT_TEXTURE='t'"},
        {"SLIDER13", "ID='1' TEXTURE='t' START='0 0' END='100 0'"},
        {"SIMPLESLIDER", "ID='1' PROGRESS='p' RUNNER='r'"},
        {"PROGRESS_BAR", "ID='1'"},
        {"PAGE_NUMBER", "ID='1'"},
        {"IMAGE", "ID='1'"},
        {"PANEL9", "ID='1'"},
    };
    for (const Case& c : cases) {
        const std::string all = c.attributes;
        // The complete element has to be read first; without this check the nulls below could come
        // from an element that never reads at all.
        EXPECT_NE(Read("<" + std::string(c.element) + " " + all + "/>"), nullptr) << c.element;
        // Drop each attribute in turn.
        size_t start = 0;
        while (start < all.size()) {
            // Finds the opening quote, then the closing one, and stops just behind it. In "ID='1'
            // TEXTURE='t'" the quotes are at 3 and 5, so end is 6 and the first attribute is cut
            // out. Searching for quotes and not for spaces keeps a value such as '0 0' whole.
            size_t end = all.find('\'', all.find('\'', start) + 1) + 1;
            const std::string without = all.substr(0, start) + all.substr(end);
            EXPECT_EQ(Read("<" + std::string(c.element) + " " + without + "/>"), nullptr)
                << c.element << " without " << all.substr(start, end - start);
            // Steps over the space between attributes, from 6 to 7 in that example. After the last
            // attribute there is no space, and start equals the size, which ends the loop.
            start = end + (end < all.size() ? 1 : 0);
        }
    }
}

// The values are 'no' and 'Yes', not 0 and 1: the first letter is enough to decide, and a capital
// Y counts.
TEST_F(ReaderTest, EnableReadsTheFirstCharacter)
{
    Build("<GUI><BUTTON5 ID='1' TEXTURE='gui button.ppm' ENABLE='no'/>"
          "<BUTTON5 ID='2' TEXTURE='gui button.ppm' ENABLE='Yes'/></GUI>");
    auto& disabled = Widget<KC_GUI_BUTTON5>(1);
    EXPECT_FALSE(disabled.IsEnabled());
    EXPECT_EQ(disabled.State(), KC_GUI_BUTTON5::kDisabled);
    // 0.8 is 4/5, the left edge of frame 4 when five frames share the texture's width.
    EXPECT_EQ(disabled.Quad()->vertices[0].u, 0.8f); // frame 4 from the build on
    EXPECT_TRUE(Widget<KC_GUI_BUTTON5>(2).IsEnabled());
}

TEST_F(ReaderTest, ContextChildrenFollowInOrderAndHangFromTheirParent)
{
    KC_GUI_OBJECT& root =
        Build("<GUI><PANEL ID='1' TEXTURE='gui panel.ppm' MOVABLE='0'><POSITION>300 200</POSITION>"
              "<CONTEXT><WLABEL ID='2' FONT='gui font.xml' FONT_TEXTURE='gui tile.ppm' TEXT='a'/>"
              "<UNKNOWN/><BUTTON5 ID='3' TEXTURE='gui button.ppm'/></CONTEXT></PANEL></GUI>");
    ASSERT_EQ(root.Children().size(), 1u);
    KC_GUI_OBJECT* panel = root.Children()[0];
    // UNKNOWN is passed over without a gap: two children remain, in the order of the description,
    // and the button after it is still read.
    ASSERT_EQ(panel->Children().size(), 2u);
    EXPECT_EQ(panel->Children()[0]->Id(), 2);
    EXPECT_EQ(panel->Children()[1]->Id(), 3);
    EXPECT_EQ(panel->Children()[1]->Transform().parent, &panel->Transform());
    // The button has no position of its own, so the 300 can only come from the panel through the
    // transform's parent.
    EXPECT_EQ(panel->Children()[1]->Transform().GetWorld().position.x, 300.0f);
    EXPECT_EQ(panel->Transform().parent, &root.Transform());
}

// The button says nothing about visibility, so its false must come from the panel that contains
// it.
TEST_F(ReaderTest, VisibleOnAContainerHidesItsChildren)
{
    Build("<GUI><PANEL ID='1' TEXTURE='gui panel.ppm' VISIBLE='0'><CONTEXT>"
          "<BUTTON5 ID='2' TEXTURE='gui button.ppm'/></CONTEXT></PANEL></GUI>");
    EXPECT_FALSE(Widget<KC_GUI_PANEL>(1).IsVisible());
    EXPECT_FALSE(Widget<KC_GUI_BUTTON5>(2).IsVisible());
}

TEST_F(ReaderTest, NestingDeeperThanTheLimitIsRefused)
{
    std::string deep;
    // Opens kMaxGuiNesting + 2 panels, each inside the one before, with the ID equal to the depth.
    // The closing loop must have the same bounds, or the XML would not parse.
    for (int i = 0; i <= kMaxGuiNesting + 1; ++i)
        deep += "<PANEL ID='" + std::to_string(i + 1) + "' TEXTURE='t'><CONTEXT>";
    for (int i = 0; i <= kMaxGuiNesting + 1; ++i)
        deep += "</CONTEXT></PANEL>";
    Build("<GUI>" + deep + "</GUI>");
    // Just the part beyond the limit is lost: the panel at depth kMaxGuiNesting + 1 is the last
    // one kept, and those around it stay in the tree.
    EXPECT_NE(gui->Node().FindChild(kMaxGuiNesting + 1), nullptr);
    EXPECT_EQ(gui->Node().FindChild(kMaxGuiNesting + 2), nullptr);
}

TEST_F(ReaderTest, SizeOnACheckBoxIsAppliedWhenItIsBuilt)
{
    auto box = Read("<CHECKBOX ID='1' TEXTURE='gui button.ppm'><SIZE>40 30</SIZE></CHECKBOX>");
    ASSERT_NE(box, nullptr);
    // Quad and hit area are looked at after this call, because the size from the description takes
    // effect when the widget builds them.
    box->AcquireResources();
    auto& checkbox = dynamic_cast<KC_GUI_CHECKBOX5&>(*box);
    EXPECT_EQ(checkbox.Quad()->Width(), 40.0f);
    EXPECT_EQ(checkbox.Quad()->Height(), 30.0f);
    // The hit area must follow the given size as well, or clicks would not match the picture.
    EXPECT_EQ(checkbox.HitArea().size1, 40.0f);

    // One number gives 0 by 0.
    auto flat = Read("<CHECKBOX ID='1' TEXTURE='gui button.ppm'><SIZE>40</SIZE></CHECKBOX>");
    flat->AcquireResources();
    EXPECT_EQ(dynamic_cast<KC_GUI_CHECKBOX5&>(*flat).Quad()->Width(), 0.0f);
}

// EVENT is compared with its case, so 'grab' makes no callback. Of several exact matches the last
// one wins: "second" replaces "first".
TEST_F(ReaderTest, OnlyAnExactGrabScriptMakesTheGrabCallback)
{
    auto panel = Read("<PANEL ID='1' TEXTURE='t'><SCRIPTS><s EVENT='grab'>low</s>"
                      "<s EVENT='GRAB'>first</s><s EVENT='GRAB'>second</s></SCRIPTS></PANEL>");
    auto& drag = dynamic_cast<KC_GUI_PANEL&>(*panel).Drag();
    ASSERT_NE(drag.grabCallback, nullptr);
    EXPECT_EQ(drag.grabCallback->name, "second");
    // The callback exists with just its name; no function has been bound to it yet, so a caller
    // must check for null.
    EXPECT_EQ(drag.grabCallback->function, nullptr);

    auto lower = Read("<PANEL ID='1' TEXTURE='t'><SCRIPTS><s EVENT='grab'>x</s></SCRIPTS></PANEL>");
    EXPECT_EQ(dynamic_cast<KC_GUI_PANEL&>(*lower).Drag().grabCallback, nullptr);
}

// MAX_ROW limits AddItem but not the rows in the description: all three are kept although the
// limit is 2.
TEST_F(ReaderTest, AListBoxKeepsItsRowsBeyondTheRowLimit)
{
    auto list = Read("<LISTBOX ID='1' LIST_TEXTURE='l' PANEL_TEXTURE='p' SLIDER12_TEXTURE='s' "
                     "FONT='f' FONT_TEXTURE='t' MAX_ROW='2'><ITEMS><i>one</i><i>two</i>"
                     "<i>three</i></ITEMS></LISTBOX>");
    auto& box = dynamic_cast<KC_GUI_LISTBOX&>(*list);
    EXPECT_EQ(box.Rows().size(), 3u);
    // Three rows already exceed the limit of 2, so the new one is dropped and the count stays at
    // 3.
    box.AddItem("four");
    EXPECT_EQ(box.Rows().size(), 3u);
}

TEST_F(ReaderTest, LineBoxTextAndAlignmentApplyOnceTheFontExists)
{
    Build("<GUI><LINEBOX ID='1' TEXTURE='gui line.ppm' FONT='gui font.xml' "
          "FONT_TEXTURE='gui tile.ppm' TEXT='Ann' ALIGNMENT='RIGHT' MAXLEN='0'/></GUI>");
    auto& box = Widget<KC_GUI_LINEBOX>(1);
    EXPECT_EQ(box.GetText(), L"Ann");
    EXPECT_EQ(box.Alignment(), 5);
    // A MAXLEN of 0 means no limit, not a box that takes no characters.
    EXPECT_EQ(box.characterLimit, KC_GUI_LINEBOX::kNoCharacterLimit);
}

// The label's text is the key: the first cell of a row holds it and the second its replacement. A
// text without a row, such as "missing", stays as it is.
TEST_F(ReaderTest, LabelsTakeTheirLocalisedText)
{
    Build("<GUI><WLABEL ID='1' FONT='gui font.xml' FONT_TEXTURE='gui tile.ppm' TEXT='hello'/>"
          "<PANEL ID='2' TEXTURE='t'><CONTEXT><WLABEL ID='3' FONT='gui font.xml' "
          "FONT_TEXTURE='gui tile.ppm' TEXT='missing'/></CONTEXT></PANEL></GUI>");
    pugi::xml_document strings;
    ASSERT_TRUE(strings.load_string(
        "<Workbook><Worksheet><Table><Row><Cell><Data>hello</Data></Cell>"
        "<Cell><Data>Hallo 100%</Data></Cell></Row></Table></Worksheet></Workbook>"));
    KCStringTable table;
    table.Load(strings);
    LocaliseGuiTextsFromXml(&gui->Node(), &table);
    // The percent sign arrives unchanged, so the translation is stored as plain text and not run
    // through a format.
    EXPECT_EQ(Widget<KC_GUI_WLABEL>(1).Text(), L"Hallo 100%");
    EXPECT_EQ(Widget<KC_GUI_WLABEL>(3).Text(), L"missing");
    // A null tree or a null table must be accepted and change nothing.
    LocaliseGuiTextsFromXml(nullptr, &table);
    LocaliseGuiTextsFromXml(&gui->Node(), nullptr);
}

} // namespace
} // namespace KAV
