// The tree walks and their focus rules, the draw layers and their texture groups, and the
// hit areas with their strict edges, rotation and scale.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/gui/KS_HIT_AREA.h"

namespace KAV {
namespace {

// A node whose handlers answer a scripted code and that counts its SetAlpha calls.
class ScriptedNode : public KC_GUI_OBJECT {
public:
    // An answer of 0 makes the handlers yield no record, so a default node stays silent and the
    // walk passes on to the next one.
    explicit ScriptedNode(int32_t id, int32_t answer = 0, KS_TEXTURE* texture = nullptr)
        : KC_GUI_OBJECT(id), answer(answer), texture(texture)
    {}
    KS_GUI_EVENT* OnMouseDown() override { return Raise(answer); }
    KS_GUI_EVENT* Update() override { return Raise(answer); }
    // Stores nothing on purpose: an alpha found on the node later must have been put there by the
    // tree walk.
    void SetAlpha(float) override { ++alphaCalls; }
    [[nodiscard]] KS_TEXTURE* GetTexture() const override { return texture; }

    // Open to the tests, which change it after the tree is built to choose the node that answers.
    int32_t answer;
    KS_TEXTURE* texture;
    int alphaCalls = 0;
};

// The parent takes ownership; the returned raw pointer is good as long as the node stays in the
// tree.
ScriptedNode* Add(KC_GUI_OBJECT& parent, int32_t id, int32_t answer = 0,
                  KS_TEXTURE* texture = nullptr)
{
    auto node = std::make_unique<ScriptedNode>(id, answer, texture);
    ScriptedNode* raw = node.get();
    parent.AttachChild(std::move(node));
    return raw;
}

// root -> panel (1) -> {label (2), button (3)}; root -> other (4) -> deep (5)
struct SmallTree {
    // The order of these fields matters: each initialiser attaches to a node declared above it, so
    // root must come first and a parent before its children.
    KC_GUI_OBJECT root{0};
    ScriptedNode* panel = Add(root, 1);
    ScriptedNode* label = Add(*panel, 2);
    ScriptedNode* button = Add(*panel, 3, kGuiEventPressed);
    ScriptedNode* other = Add(root, 4);
    ScriptedNode* deep = Add(*other, 5);

    SmallTree()
    {
        // Nodes off the button's path begin with focus, while root, panel and button begin without
        // it, so a test sees both the setting and the clearing.
        for (KC_GUI_OBJECT* node : std::vector<KC_GUI_OBJECT*>{label, other, deep})
            node->SetFocusFlag(true);
    }
};

// The button's record sets focus on the nodes above it, root and panel, and clears label and the
// whole branch of other, down to deep.
TEST(GuiTreeTest, APressFocusesThePathAndClearsTheSiblingBranches)
{
    SmallTree tree;
    KS_GUI_EVENT* answer = tree.root.DispatchMouseDown();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->id, 3);
    EXPECT_EQ(answer->code, kGuiEventPressed);
    EXPECT_TRUE(tree.root.HasFocus());
    EXPECT_TRUE(tree.panel->HasFocus());
    EXPECT_FALSE(tree.label->HasFocus());
    EXPECT_FALSE(tree.other->HasFocus());
    EXPECT_FALSE(tree.deep->HasFocus());
    EXPECT_FALSE(tree.button->HasFocus()); // the widget keeps its own byte
}

// Unlike a press, an update that is answered leaves the branches behind the answering one as they
// were.
TEST(GuiTreeTest, TheUpdateWalkClearsOnlyTheEarlierSiblings)
{
    SmallTree tree;
    tree.button->answer = 0;
    // With the button silent, deep answers instead. The path is then root and other, and panel is
    // an earlier sibling that loses its focus.
    tree.deep->answer = kGuiEventClicked;
    tree.panel->SetFocusFlag(true);
    ASSERT_NE(tree.root.DispatchUpdate(), nullptr);
    EXPECT_FALSE(tree.panel->HasFocus()); // before the answering branch
    EXPECT_TRUE(tree.other->HasFocus());

    SmallTree later;
    later.button->answer = kGuiEventClicked;
    later.other->SetFocusFlag(true);
    ASSERT_NE(later.root.DispatchUpdate(), nullptr);
    EXPECT_TRUE(later.other->HasFocus()); // after it: not visited, left alone
}

TEST(GuiTreeTest, ARecordWithoutFocusCodeOrFromTheNodeItselfMovesNoFocus)
{
    SmallTree tree;
    // This code is passed up like the others but is not one that moves focus, so label keeps its
    // flag and root gains none.
    tree.button->answer = kGuiEventPointerEntered;
    EXPECT_EQ(tree.root.DispatchMouseDown()->code, kGuiEventPointerEntered);
    EXPECT_FALSE(tree.root.HasFocus());
    EXPECT_TRUE(tree.label->HasFocus());

    // Focus goes to the nodes above the one that answers. A node asked directly has none in the
    // walk, so its own flag stays unset.
    ScriptedNode single(9, kGuiEventPressed);
    EXPECT_EQ(single.DispatchMouseDown()->code, kGuiEventPressed);
    EXPECT_FALSE(single.HasFocus());
}

// Disabling the panel also disables the button inside it, and both walks come back empty, since
// the button was the one node with an answer.
TEST(GuiTreeTest, ADisabledNodePassesNothingToItsSubtreeEvenWhenVisible)
{
    SmallTree tree;
    tree.panel->SetEnabled(false);
    EXPECT_FALSE(tree.button->IsEnabled());
    EXPECT_EQ(tree.root.DispatchMouseDown(), nullptr);
    EXPECT_EQ(tree.root.DispatchUpdate(), nullptr);
    // A hidden but enabled widget still answers.
    tree.panel->SetEnabled(true);
    tree.panel->SetVisible(false);
    EXPECT_NE(tree.root.DispatchMouseDown(), nullptr);
}

// Three nodes have ID 7: the root, a grandchild and the root's second child. The grandchild wins
// because the first branch is searched to its end before the second child.
TEST(GuiTreeTest, FindChildSearchesDepthFirstAndNeverReturnsTheNode)
{
    KC_GUI_OBJECT root(7);
    ScriptedNode* first = Add(root, 1);
    ScriptedNode* nested = Add(*first, 7);
    Add(root, 7);
    EXPECT_EQ(root.FindChild(7), nested);
    EXPECT_EQ(root.FindChild(42), nullptr);
}

// The walk both records the value and calls SetAlpha once per node; a second call on deeper nodes
// would mean that the recursion overlaps.
TEST(GuiTreeTest, SetAlphaTreeStoresTheAlphaEverywhereAndAppliesItOnce)
{
    SmallTree tree;
    tree.root.SetAlphaTree(0.5f);
    for (ScriptedNode* node : {tree.panel, tree.label, tree.button, tree.other, tree.deep}) {
        EXPECT_EQ(node->Alpha(), 0.5f);
        EXPECT_EQ(node->alphaCalls, 1);
    }
    EXPECT_EQ(KC_GUI_OBJECT(1).GetWidth(), 0.0f);
}

TEST(GuiTreeTest, AlphaBytes)
{
    EXPECT_EQ(AlphaByte(1.5f), 255);
    EXPECT_EQ(AlphaByte(-1.0f), 0);
    // 0.5 * 255 is 127.5, which rounds up to 128; cutting off the fraction would give 127.
    EXPECT_EQ(AlphaByte(0.5f), 128);
    // NaN fails ordinary range comparisons, and converting it to an integer is undefined in C++,
    // so it needs a defined result, here 0.
    EXPECT_EQ(AlphaByte(std::nanf("")), 0);
}

TEST(GuiTreeTest, LayersHoldEachDepthAndGroupEqualTextures)
{
    KS_TEXTURE a, b;
    KC_GUI_ROOT gui;
    KC_GUI_OBJECT& root = gui.Node();
    ScriptedNode* a1 = Add(root, 1, 0, &a);
    ScriptedNode* b1 = Add(root, 2, 0, &b);
    ScriptedNode* b2 = Add(root, 3, 0, &b);
    ScriptedNode* a2 = Add(root, 4, 0, &a);
    ScriptedNode* deep = Add(*a1, 5);
    ScriptedNode* deeper = Add(*deep, 6);
    ScriptedNode* late = Add(*a2, 7);
    gui.RebuildLayers();
    ASSERT_EQ(gui.Layers().size(), 3u);
    // Equal textures stand together, but the order among them is not kept: from a1, b1, b2, a2,
    // the result is as if a2 had changed places with b1, which leaves b2 ahead of b1.
    EXPECT_EQ(gui.Layers()[0], (std::vector<KC_GUI_OBJECT*>{a1, a2, b2, b1}));
    // A layer gathers a depth across parents: deep is under a1 and late under a2, yet both are in
    // the second.
    EXPECT_EQ(gui.Layers()[1], (std::vector<KC_GUI_OBJECT*>{deep, late}));
    EXPECT_EQ(gui.Layers()[2], (std::vector<KC_GUI_OBJECT*>{deeper}));
}

TEST(GuiTreeTest, ADescriptionWithoutWidgetsLeavesNoLayers)
{
    pugi::xml_document document;
    // NOTHING is no known element, and the label lacks FONT and FONT_TEXTURE, so neither becomes a
    // widget. The list of layers must then be empty, not hold one empty layer.
    ASSERT_TRUE(document.load_string("<GUI><NOTHING/><WLABEL ID='1'/></GUI>"));
    KC_GUI_ROOT gui;
    gui.BuildFromXml(document.document_element());
    EXPECT_TRUE(gui.Node().Children().empty());
    EXPECT_TRUE(gui.Layers().empty());
}

// A 100 by 20 rectangle centred on its transform's position, as the widgets make them.
struct Rectangle {
    // Comes before the area, which keeps its address. The position and pivot set in the
    // constructor therefore still reach the area, but a copy of this struct would point at the old
    // transform.
    KS_TRANSFORM3 transform;
    KS_HIT_AREA area = KS_HIT_AREA::Rectangle(100.0f, 20.0f, &transform);
    Rectangle()
    {
        transform.position = {200.0f, 100.0f, 0.0f};
        // The pivot is half of 100 by 20, so the rectangle covers x 150 to 250 and y 90 to 110
        // around (200, 100).
        transform.pivot = {50.0f, 10.0f, 0.0f};
    }
};

// Points exactly on a border, such as x 250, x 150 or y 90, do not count, so two areas that touch
// never both claim a point.
TEST(GuiHitAreaTest, EdgesAreOutside)
{
    Rectangle r;
    EXPECT_TRUE(r.area.Contains(200.0f, 100.0f));
    EXPECT_TRUE(r.area.Contains(249.0f, 109.0f));
    EXPECT_FALSE(r.area.Contains(250.0f, 100.0f));
    EXPECT_FALSE(r.area.Contains(150.0f, 100.0f));
    EXPECT_FALSE(r.area.Contains(200.0f, 90.0f));

    KS_TRANSFORM3 centre;
    centre.position = {10.0f, 10.0f, 0.0f};
    const KS_HIT_AREA circle = KS_HIT_AREA::Circle(5.0f, &centre);
    EXPECT_TRUE(circle.Contains(14.0f, 10.0f));
    EXPECT_FALSE(circle.Contains(15.0f, 10.0f));
    // Four across and four down are about 5.66 from the centre, outside the radius of 5 although
    // inside the square around the circle.
    EXPECT_FALSE(circle.Contains(14.0f, 14.0f));

    KS_HIT_AREA none = circle;
    // A kind that is neither rectangle nor circle contains nothing, not even its own centre.
    none.kind = 3;
    EXPECT_FALSE(none.Contains(10.0f, 10.0f));
}

// After a quarter turn the long side is vertical: it reaches 50 up and down but just 10 to either
// side.
TEST(GuiHitAreaTest, ARotatedRectangleTurnsAboutItsCentre)
{
    Rectangle r;
    r.transform.rotation.z = std::numbers::pi_v<float> / 2.0f;
    EXPECT_TRUE(r.area.Contains(200.0f, 60.0f));   // 40 above the centre
    EXPECT_FALSE(r.area.Contains(240.0f, 100.0f)); // 40 to its right
}

TEST(GuiHitAreaTest, ScaleGrowsARectangleButNotACircle)
{
    Rectangle r;
    r.transform.scale = {2.0f, 2.0f, 1.0f};
    // Doubling makes the half sizes 100 and 20, so the area runs from 100 to 300 and from 80 to
    // 120, still about the same centre.
    EXPECT_TRUE(r.area.Contains(299.0f, 119.0f));
    EXPECT_FALSE(r.area.Contains(301.0f, 100.0f));

    KS_TRANSFORM3 parent;
    parent.scale = {2.0f, 2.0f, 1.0f};
    KS_TRANSFORM3 centre;
    centre.parent = &parent;
    const KS_HIT_AREA circle = KS_HIT_AREA::Circle(5.0f, &centre);
    EXPECT_TRUE(circle.Contains(4.0f, 0.0f));
    // With the parent's scale applied the radius would be 10 and 6 would lie inside; it stays 5.
    EXPECT_FALSE(circle.Contains(6.0f, 0.0f));
}

} // namespace
} // namespace KAV
