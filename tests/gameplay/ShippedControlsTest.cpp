// The five head-up controls of the puzzle screen on the shipped data, pressed with the mouse
// as a player would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/KC_GUI_CHECKBOX_IOS.h"
#include "engine/scene/KCFontText.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "tests/gameplay/ShippedGameplayFixture.h"

namespace KAV::testing {
namespace {

class ShippedControlsTest : public ShippedGameplayFixture {
protected:
    void SetUp() override
    {
        ShippedGameplayFixture::SetUp();
        ASSERT_TRUE(Start());
        Frames(10); // the level start's slides end
    }
    void MoveTo(float x, float y)
    {
        g_input->mouseX = static_cast<int>(x);
        g_input->mouseY = static_cast<int>(y);
        (void)Gameplay().OnMouseMove();
    }
    void Press(int32_t button)
    {
        g_input->AgeKeys();
        g_input->keys[button] = KEY_PRESSED;
        (void)Gameplay().OnMouseDown(button);
    }
    void Release(int32_t button)
    {
        g_input->AgeKeys();
        g_input->keys[button] = KEY_RELEASED;
        (void)Gameplay().OnMouseUp(button);
    }
    void Click(float x, float y, int32_t button = MOUSE_LEFT)
    {
        MoveTo(x, y);
        Press(button);
        Release(button);
    }
    gcControlsManager& Controls() { return Gameplay().Controls(); }
    gcControl_ButtonHint& Hint() { return *Controls().Hint(); }
    // Where a sprite hung from a control shows on screen.
    static KS_VECTOR3 OnScreen(const G_SPRITE& sprite) { return sprite.transform->GetWorld().position; }
};

TEST_F(ShippedControlsTest, APressOnTheToolToggleSlidesItsKnobAndSwapsTheButtons)
{
    auto* toggle = dynamic_cast<KC_GUI_CHECKBOX_IOS*>(Controls().CheckMode()->CheckBox());
    ASSERT_NE(toggle, nullptr) << "the shipped toggle is a sliding switch";
    const KS_VECTOR3 at = toggle->Transform().GetWorld().position;
    const float squareSide = toggle->KnobTransform().position.x;
    EXPECT_LT(squareSide, 0.0f) << "the knob starts over the square";
    EXPECT_EQ(Gameplay().ToolForButton(MOUSE_LEFT), GEElement::FILLED);

    MoveTo(at.x + 40.0f, at.y); // anywhere on the track: the press alone toggles
    Press(MOUSE_LEFT);
    EXPECT_EQ(Gameplay().ToolForButton(MOUSE_LEFT), GEElement::EMPTY);
    EXPECT_EQ(Gameplay().ToolForButton(MOUSE_RIGHT), GEElement::FILLED);
    Release(MOUSE_LEFT);
    Frames(5);
    EXPECT_FLOAT_EQ(toggle->KnobTransform().position.x, -squareSide) << "over the cross";

    Click(at.x - 40.0f, at.y);
    Frames(5);
    EXPECT_EQ(Gameplay().ToolForButton(MOUSE_LEFT), GEElement::FILLED);
    EXPECT_FLOAT_EQ(toggle->KnobTransform().position.x, squareSide);
}

TEST_F(ShippedControlsTest, TheHintButtonTakesOnlyALeftPressWhileHintsAreHeldAndItRests)
{
    Gameplay().ExecuteCommand("buy::refill_hint");
    Frames(10);
    const KS_VECTOR3 button = OnScreen(Hint().ButtonSprite());
    Click(button.x, button.y, MOUSE_RIGHT);
    EXPECT_FALSE(Hint().IsBlocked()) << "a right press does nothing";

    Click(button.x, button.y);
    EXPECT_TRUE(Hint().IsBlocked()) << "sliding away until the hint is asked for";
    Frame(0.1f);
    Click(button.x, button.y); // refused while it slides
    for (int i = 0; i < 40 && Gameplay().HintsUsed() == 0; ++i)
        Frame();
    EXPECT_EQ(Gameplay().HintsUsed(), 1u);
    EXPECT_EQ(Gameplay().HintsHeld(), 3u);
    EXPECT_FALSE(Hint().IsBlocked());
    Frames(40);
    EXPECT_EQ(Gameplay().HintsUsed(), 1u) << "the second press was refused";

    // The next level starts without hints: a press where the button stood does nothing.
    ASSERT_TRUE(Start("pack02 002.xml"));
    Frames(10);
    ASSERT_EQ(Gameplay().HintsHeld(), 0u);
    Click(button.x, button.y);
    EXPECT_FALSE(Hint().IsBlocked());
    Frames(20);
    EXPECT_EQ(Gameplay().HintsUsed(), 0u);
}

TEST_F(ShippedControlsTest, TheHintCountShowsAsItsStripCellOrAsAFigureOverTheBulb)
{
    const KCFontText* font = rig.fonts.Find("sans_bold_24");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->Texture(), nullptr);
    // The vertices drawn with the count's font in one frame showing the count.
    auto fontVertices = [&](int32_t count) {
        Controls().SetHintCount(static_cast<uint32_t>(count));
        Frames(10);
        size_t vertices = 0;
        for (const auto& draw : engine.Device().Recorded().draws)
            if (draw.texture == font->Texture()->texture)
                vertices += draw.vertices.size();
        return vertices;
    };
    const size_t withoutFigure = fontVertices(3);
    struct Case {
        int32_t count;
        float stripLeft;  // the strip cell shown
        size_t glyphs;    // written over the bulb
    };
    for (const Case& c : {Case{1, 0.2f, 0}, Case{4, 0.8f, 0}, Case{7, 0.0f, 1},
                          Case{12, 0.0f, 2}}) {
        const size_t vertices = fontVertices(c.count);
        EXPECT_FLOAT_EQ(Hint().ButtonSprite().vertices[0].u, c.stripLeft) << c.count;
        EXPECT_EQ(vertices - withoutFigure, c.glyphs * kQuadVertexCount) << c.count;
    }
}

TEST_F(ShippedControlsTest, ThePauseButtonOpensTheMenuEvenWhenTheControlsAreBlocked)
{
    Gameplay().ExecuteCommand("control::is_block::true");
    Click(952.0f, 24.0f);
    EXPECT_EQ(host.opened, (std::vector<std::string>{"GP_Menu"}));
}

TEST_F(ShippedControlsTest, TheStoreOpensOnAPressOnlyWhileNoHintIsHeld)
{
    host.AddConfirm("Shop");
    gcControl_ButtonStore& store = *Controls().Store();
    // No hints at the level start: the store has slid in where the hint button would be.
    EXPECT_FLOAT_EQ(store.Button()->Transform().position.y, store.ShownY());
    const KS_VECTOR3 at = store.Button()->Transform().GetWorld().position;
    MoveTo(at.x, at.y);
    Press(MOUSE_LEFT);
    EXPECT_EQ(host.opened, (std::vector<std::string>{"Shop"})) << "on the press";
    Release(MOUSE_LEFT);

    // Hints held: the store slides away and refuses the press.
    host.opened.clear();
    Gameplay().ExecuteCommand("buy::refill_hint");
    Frames(10);
    EXPECT_FLOAT_EQ(store.Button()->Transform().position.y, store.HiddenY());
    MoveTo(at.x, at.y);
    Press(MOUSE_LEFT);
    Release(MOUSE_LEFT);
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(ShippedControlsTest, TheResetButtonColoursFollowTheSelectionAndItsFeedback)
{
    gcControl_ButtonResetSelection& reset = *Controls().ResetSelection();
    const KS_VECTOR3 at = OnScreen(reset.Sprite());
    auto colour = [&reset] { return reset.Sprite().vertices[0].color; };
    EXPECT_EQ(colour(), 0xFFB0B0B0u) << "grey at rest";

    // No selection: a click shows the feedback window.
    Click(at.x, at.y);
    EXPECT_EQ(host.opened, (std::vector<std::string>{"GP_FeedBack_Reset"}));

    // A selection in progress turns it to the accent, the hover to the hover accent, and a
    // release over it drops the selection and brings the grey back.
    const gcElement* cell = Gameplay().Board().CellAt(0, 0);
    MoveTo(cell->transform.position.x, cell->transform.position.y);
    Press(MOUSE_LEFT);
    Frames(3);
    EXPECT_EQ(colour(), 0xFF2A9D8Fu);
    MoveTo(at.x, at.y);
    Frames(3);
    EXPECT_EQ(colour(), 0xFF34B3A3u);
    Release(MOUSE_LEFT);
    Frames(3);
    EXPECT_EQ(colour(), 0xFFB0B0B0u);
    EXPECT_FALSE(Gameplay().Board().IsSelecting());
    EXPECT_FALSE(cell->opened);
}

} // namespace
} // namespace KAV::testing
