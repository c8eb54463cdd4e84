// The confirm, edit-box and simple windows.

#include "tests/gui/WindowFixture.h"

#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_WLABEL.h"

namespace KAV::testing {
namespace {

// Runs the ready-made windows as a program would: a description is written and loaded, the manager
// opens the window, and clicks or direct handler calls bring out its answer. SH_MOMENTAL makes
// showing and hiding instant, so a frame or two stand for the whole effect. Answers come back
// through callbacks that carry an integer holding the address of a local result. One manager
// serves all the cases of a test, so each case opens a window under a name of its own.
class StandardWindowsTest : public WindowFixture {
protected:
    // Opens a window made by the manager from a description and lets its show end.
    template <typename T>
    T* OpenMade(const std::string& name, const std::string& type, const std::string& gui)
    {
        // The name serves both as file name and as the window's _name, so a single string is
        // enough to create, open and find it.
        WriteWindow(name + ".xml",
                    Describe("_type=\"" + type + "\" _name=\"" + name +
                                 "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"",
                             "<GUI>" + gui + "</GUI>"));
        // The _type in the description decides the class. If it does not fit T the cast gives
        // null, which is why the callers assert on the result.
        auto* window = dynamic_cast<T*>(manager.CreateWindowFromFile("win " + name + ".xml"));
        EXPECT_NE(window, nullptr);
        manager.Open(name);
        // One short frame ends the instant show; after it the window is ready for input.
        Tick(manager, 0.01f);
        return window;
    }

    KCWindowManager manager{nullptr};
};

// The three buttons lie at -100, 0 and 100 from the window's centre at x 512, so clicks at 412,
// 512 and 612 reach IDs 3, 4 and 5.
constexpr const char* kConfirmGui =
    R"(<WLABEL ID="2" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="Delete %s?"/>)"
    R"(<BUTTON5 ID="3" TEXTURE="win button.ppm"><POSITION>-100 0</POSITION></BUTTON5>)"
    R"(<BUTTON5 ID="4" TEXTURE="win button.ppm"><POSITION>0 0</POSITION></BUTTON5>)"
    R"(<BUTTON5 ID="5" TEXTURE="win button.ppm"><POSITION>100 0</POSITION></BUTTON5>)";

// Both callbacks write to one string, so the test sees their order, and also a call that is
// missing or made twice.
struct Answers {
    std::string log;
};

TEST_F(StandardWindowsTest, ConfirmAnswersReachBothCallbacksAndTheWindowHides)
{
    struct Case {
        int x;
        const char* expected;
    };
    // The yes-or-no callback cannot tell the middle button from the right one, as both give false;
    // the integer separates them as -1 and 0. The bool callback comes first each time.
    const Case cases[] = {{412, "bool:1 int:1 "}, {512, "bool:0 int:-1 "}, {612, "bool:0 int:0 "}};
    int count = 0;
    for (const Case& c : cases) {
        auto* confirm = OpenMade<KCWindow_Confirm>("Ask" + std::to_string(++count),
                                                   "G_WINDOW_CONFIRM", kConfirmGui);
        ASSERT_NE(confirm, nullptr);
        Answers answers;
        // The callbacks cast this number back to the log's address, so the log must live until the
        // click has been answered.
        const intptr_t data = reinterpret_cast<intptr_t>(&answers);
        confirm->boolResultCallback.Set(data, [](intptr_t a, bool yes) {
            reinterpret_cast<Answers*>(a)->log += std::string("bool:") + (yes ? "1 " : "0 ");
        });
        confirm->intResultCallback.Set(data, [](intptr_t a, int32_t result) {
            reinterpret_cast<Answers*>(a)->log += "int:" + std::to_string(result) + " ";
        });
        EXPECT_TRUE(ClickManager(manager, c.x, 384));
        EXPECT_EQ(answers.log, c.expected);
        // Two frames let the instant hide finish and the window leave the manager's open list.
        Tick(manager, 0.01f);
        Tick(manager, 0.01f);
        EXPECT_EQ(manager.FindOpenWindow(confirm->GetName()), nullptr);
    }
}

TEST_F(StandardWindowsTest, OpenConfirmSetsTheIntegerCallback)
{
    WriteWindow("Exit.xml",
                Describe(R"(_type="G_WINDOW_CONFIRM" _name="Exit" _typeOpen="SH_MOMENTAL")",
                         std::string("<GUI>") + kConfirmGui + "</GUI>"));
    (void)manager.CreateWindowFromFile("win Exit.xml");
    WriteWindow("Plain.xml", Describe(R"(_type="G_WINDOW_SIMPLE" _name="Plain")"));
    (void)manager.CreateWindowFromFile("win Plain.xml");
    // 99 is none of the answers a confirm window gives (1, 0, -1), so a 1 afterwards shows that
    // the callback ran.
    int32_t result = 99;
    auto* confirm = manager.OpenConfirm(
        "Exit", reinterpret_cast<intptr_t>(&result),
        [](intptr_t out, int32_t value) { *reinterpret_cast<int32_t*>(out) = value; });
    ASSERT_NE(confirm, nullptr);
    Tick(manager, 0.01f);
    EXPECT_TRUE(ClickManager(manager, 412, 384));
    EXPECT_EQ(result, 1);
    // A window of another type is refused before it is opened: the result is null and it does not
    // appear among the open ones.
    EXPECT_EQ(manager.OpenConfirm("Plain", 0, nullptr), nullptr);
    EXPECT_EQ(manager.FindOpenWindow("Plain"), nullptr);
}

// The label's first text, "Delete %s?", is kept as the format. If the filled text replaced it, the
// second call would find no %s left and would still show Ann.
TEST_F(StandardWindowsTest, TheMessageFormatIsKeptAndFilledSafely)
{
    auto* confirm = OpenMade<KCWindow_Confirm>("Named", "G_WINDOW_CONFIRM", kConfirmGui);
    ASSERT_NE(confirm, nullptr);
    confirm->SetMessage(std::wstring(L"Ann"));
    EXPECT_EQ(confirm->GetMessageLabel()->Text(), L"Delete Ann?");
    confirm->SetMessage(std::wstring(L"Bob"));
    EXPECT_EQ(confirm->GetMessageLabel()->Text(), L"Delete Bob?");
    // A translation asking for more than the call gives prints the extra conversion as is.
    confirm->SetMessage();
    EXPECT_EQ(confirm->GetMessageLabel()->Text(), L"Delete %s?");
    // A number does not fit %s. The conversion is printed as it stands, where a plain printf would
    // take 7 for a pointer.
    confirm->SetMessage(7);
    EXPECT_EQ(confirm->GetMessageLabel()->Text(), L"Delete %s?");
}

// ID 2 is the text box, 3 is OK, 4 is Cancel and 5 is the label shown when the text is refused.
constexpr const char* kEditGui =
    R"(<LINEBOX ID="2" TEXTURE="win line.ppm" FONT="win font.xml" FONT_TEXTURE="win button.ppm">)"
    R"(<POSITION>0 -100</POSITION></LINEBOX>)"
    R"(<BUTTON5 ID="3" TEXTURE="win button.ppm"><POSITION>-100 0</POSITION></BUTTON5>)"
    R"(<BUTTON5 ID="4" TEXTURE="win button.ppm"><POSITION>100 0</POSITION></BUTTON5>)"
    R"(<WLABEL ID="5" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="Taken"/>)";

// True means the text is accepted. An empty text passes here too, so a disabled OK for it has to
// come from the window itself.
bool RefuseBob(intptr_t, const std::wstring& text)
{
    return text != L"Bob";
}

TEST_F(StandardWindowsTest, TheEditBoxJudgesItsTextAfterEveryRelease)
{
    struct Case {
        const wchar_t* text;
        bool validator;
        bool okEnabled;
        bool errorShown;
    };
    // Empty text blocks OK without an error, as nothing wrong has been entered. A text the
    // validator refuses blocks OK and shows the label, and without a validator the same text is
    // fine.
    const Case cases[] = {
        {L"", true, false, false},
        {L"Ann", true, true, false},
        {L"Bob", true, false, true},
        {L"Bob", false, true, false},
    };
    int count = 0;
    for (const Case& c : cases) {
        auto* edit = OpenMade<KCWindow_Editbox>("Name" + std::to_string(++count),
                                                "G_WINDOW_EDITBOX", kEditGui);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetLineBox(), nullptr);
        if (c.validator)
            edit->validatorCallback.Set(0, &RefuseBob);
        // Setting the text does not bring the judgement this test looks at; the window makes it
        // when the mouse button is released, so a release must follow.
        ASSERT_TRUE(edit->GetLineBox()->SetText(c.text));
        ReleaseLeft();
        (void)edit->OnMouseUp(MOUSE_LEFT);
        EXPECT_EQ(edit->GetOkButton()->State() == KC_GUI_BUTTON5::kNormal, c.okEnabled) << count;
        EXPECT_EQ(edit->GetErrorLabel()->IsVisible(), c.errorShown) << count;
    }
}

TEST_F(StandardWindowsTest, TheEditBoxRefusesNameBreakingCharacters)
{
    auto* edit = OpenMade<KCWindow_Editbox>("Refuse", "G_WINDOW_EDITBOX", kEditGui);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetLineBox()->refusedCharacters.size(), 31u);
    // The dot is checked by name besides the count, as a list of the right length could still lack
    // it.
    EXPECT_NE(edit->GetLineBox()->refusedCharacters.find(L'.'), std::wstring::npos);
    EXPECT_TRUE(edit->GetLineBox()->pressFocusLocked);
}

TEST_F(StandardWindowsTest, ALineBoxKeepsItsFocusWhenAButtonPressSlidesOff)
{
    // A new window is used for each button because the first one is still open at the end of its
    // pass.
    for (const int button : {3, 4}) { // OK, then Cancel
        auto* edit = OpenMade<KCWindow_Editbox>("Slide" + std::to_string(button),
                                                "G_WINDOW_EDITBOX", kEditGui);
        ASSERT_NE(edit, nullptr);
        KC_GUI_LINEBOX& box = *edit->GetLineBox();
        ASSERT_TRUE(box.HasFocus()) << "the window gives it at its show end";
        // The press point is taken from the widget's world position, so the test holds for either
        // button wherever the window stands.
        const KS_VECTOR3 at = edit->FindWidget(button)->Transform().GetWorld().position;
        MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        (void)edit->OnMouseMove();
        PressLeft();
        (void)edit->OnMouseDown(MOUSE_LEFT);
        MoveTo(10, 10); // off the button before the release: no answer
        (void)edit->OnMouseMove();
        ReleaseLeft();
        (void)edit->OnMouseUp(MOUSE_LEFT);
        Tick(manager, 0.01f);
        EXPECT_TRUE(manager.FindOpenWindow(edit->GetName())) << button;
        // In the tree walk an answered press clears the focus of the sibling branches, and the
        // text box is a sibling of the button. It must keep its focus here, or typing would stop
        // after an abandoned press.
        EXPECT_TRUE(box.HasFocus()) << button;
    }
}

TEST_F(StandardWindowsTest, OkAndCancelDeliverTheTextAndHide)
{
    struct Result {
        bool ok = false;
        std::wstring text;
    };
    for (const bool ok : {true, false}) {
        auto* edit = OpenMade<KCWindow_Editbox>(ok ? "Ok" : "Cancel", "G_WINDOW_EDITBOX", kEditGui);
        ASSERT_NE(edit, nullptr);
        // ok starts as false, the same as a Cancel answer, so in that pass it is the text that
        // proves the callback was called.
        Result result;
        edit->resultCallback.Set(reinterpret_cast<intptr_t>(&result),
                                 [](intptr_t out, bool answer, const std::wstring& text) {
                                     auto* r = reinterpret_cast<Result*>(out);
                                     r->ok = answer;
                                     r->text = text;
                                 });
        ASSERT_TRUE(edit->GetLineBox()->SetText(L"Ann"));
        // Calls the handler directly with the button's ID, so this test does not depend on layout
        // or pointer.
        edit->OnButton(ok ? KCWindow_Editbox::kOkId : KCWindow_Editbox::kCancelId);
        EXPECT_EQ(result.ok, ok);
        // Cancel hands over the text too; a receiver must look at the flag before using it.
        EXPECT_EQ(result.text, L"Ann");
        Tick(manager, 0.01f);
        Tick(manager, 0.01f);
        EXPECT_EQ(manager.FindOpenWindow(edit->GetName()), nullptr);
    }
}

} // namespace
} // namespace KAV::testing
