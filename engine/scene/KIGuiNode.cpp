/*
 * Unpacks a fade's integer context into a node for SetAlphaTree.
 */
#include "engine/scene/KIGuiNode.h"

namespace KAV {

void SetGuiTreeAlpha(intptr_t node, float* alpha)
{
    if (node && alpha)
        reinterpret_cast<KIGuiNode*>(node)->SetAlphaTree(*alpha);
}

} // namespace KAV
