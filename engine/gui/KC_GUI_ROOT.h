#pragma once
// One GUI tree as a window, a page item or a control owns it: a root node (id 0) whose
// children are the widgets of a description, drawn layer by layer (tree depth), each layer
// grouped by texture so the renderer's batches break as rarely as possible.
//
// Input does not pass through the root's own operations: the owner runs the walks on the
// root node and keeps the answer as the last event.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/gui/KC_GUI_OBJECT.h"

namespace KAV {

class KC_GUI_ROOT {
public:
    KC_GUI_ROOT();
    ~KC_GUI_ROOT();
    KC_GUI_ROOT(const KC_GUI_ROOT&) = delete;
    KC_GUI_ROOT& operator=(const KC_GUI_ROOT&) = delete;

    // Builds the tree from the child elements of the description (unknown elements and
    // elements missing a required key are skipped), then the draw layers. A tree built
    // before is deleted first.
    void BuildFromXml(const pugi::xml_node& description);
    // Every layer in order; each widget's Draw decides about visibility.
    void Draw();
    void SetAlpha(float alpha);
    void AcquireResources();
    void ReleaseResources();

    // Appends the children of the node (and, depth first, theirs) to the layers.
    void BuildDepthLists(int depth, KC_GUI_OBJECT* node);
    // Makes the widgets of equal texture adjacent in each layer, groups in order of first
    // appearance.
    void GroupByTexture();
    // The layers again after the owner changed the tree by code.
    void RebuildLayers();

    [[nodiscard]] KC_GUI_OBJECT& Node() { return *m_node; }
    [[nodiscard]] const std::vector<std::vector<KC_GUI_OBJECT*>>& Layers() const
    {
        return m_layers;
    }

    // Written by the owner with the answer of its last input walk.
    KS_GUI_EVENT* lastEvent = nullptr;

private:
    std::unique_ptr<KC_GUI_OBJECT> m_node;
    std::vector<std::vector<KC_GUI_OBJECT*>> m_layers; // not owning
};

} // namespace KAV
