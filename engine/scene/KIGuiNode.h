#pragma once
// What the GUI fades need of a GUI tree node: visibility and alpha, each applied to the node
// and its whole subtree. The GUI's node class implements it.

#include <cstdint>

namespace KAV {

class KIGuiNode {
public:
    virtual ~KIGuiNode() = default;

    // Sets the visible flag of the node and every descendant.
    virtual void SetVisible(bool visible) = 0;
    // Stores the alpha (0 to 1) in the node and every descendant and applies it to their
    // vertices.
    virtual void SetAlphaTree(float alpha) = 0;

protected:
    KIGuiNode() = default;
    KIGuiNode(const KIGuiNode&) = default;
    KIGuiNode& operator=(const KIGuiNode&) = default;
};

// The setter of the GUI fades: the node given as context gets the alpha over its subtree.
void SetGuiTreeAlpha(intptr_t node, float* alpha);

} // namespace KAV
