/*
 * Builds a widget tree from XML and keeps a second view of it for drawing: lists of widgets by
 * depth. BuildFromXml replaces the tree and calls RebuildLayers, which refills the lists and
 * groups them by texture. Draw walks the lists, while alpha and resource calls go through the root
 * node to the tree. The lists hold plain pointers, so they must be rebuilt after widgets are added
 * or removed.
 */
#include "engine/gui/KC_GUI_ROOT.h"

#include <utility>

#include "engine/gui/GuiReader.h"

namespace KAV {

KC_GUI_ROOT::KC_GUI_ROOT() : m_node(std::make_unique<KC_GUI_OBJECT>(0))
{}

KC_GUI_ROOT::~KC_GUI_ROOT() = default;

void KC_GUI_ROOT::BuildFromXml(const pugi::xml_node& description)
{
    // The last event and the layers can refer to the old widgets, so both are dropped before those
    // are deleted.
    lastEvent = nullptr;
    m_layers.clear();
    for (KC_GUI_OBJECT* old : m_node->DetachChildren())
        delete old;
    for (const pugi::xml_node& element : description.children()) {
        if (element.type() != pugi::node_element)
            continue;
        m_node->AttachChild(CreateGuiObjectFromXml(element));
    }
    RebuildLayers();
}

void KC_GUI_ROOT::RebuildLayers()
{
    m_layers.clear();
    BuildDepthLists(-1, m_node.get());
    GroupByTexture();
}

void KC_GUI_ROOT::BuildDepthLists(int depth, KC_GUI_OBJECT* node)
{
    // A layer is opened only for a level that has widgets, so no empty layer trails the tree.
    if (!node || node->Children().empty())
        return;
    // Going depth first, at most one layer is missing here: the root comes in as -1 and opens
    // layer 0, and its children open layer 1.
    if (depth + 1 == static_cast<int>(m_layers.size()))
        m_layers.emplace_back();
    for (KC_GUI_OBJECT* child : node->Children()) {
        m_layers[static_cast<size_t>(depth + 1)].push_back(child);
        BuildDepthLists(depth + 1, child);
    }
}

void KC_GUI_ROOT::GroupByTexture()
{
    // Entries before write are already grouped. Textures A B A C B become A A B C B after the
    // first pass and A A B B C in the end; a texture that is already grouped finds no further
    // match.
    for (std::vector<KC_GUI_OBJECT*>& layer : m_layers) {
        size_t write = 0;
        for (size_t j = 0; j < layer.size(); ++j) {
            const KS_TEXTURE* texture = layer[j]->GetTexture();
            for (size_t k = write; k < layer.size(); ++k) {
                if (layer[k]->GetTexture() == texture) {
                    std::swap(layer[write], layer[k]);
                    ++write;
                }
            }
        }
    }
}

void KC_GUI_ROOT::Draw()
{
    for (size_t i = 0; i < m_layers.size(); ++i) {
        // A copy: a widget's Draw may not change the layers under the loop.
        const std::vector<KC_GUI_OBJECT*> layer = m_layers[i];
        for (KC_GUI_OBJECT* widget : layer)
            widget->Draw();
    }
}

void KC_GUI_ROOT::SetAlpha(float alpha)
{
    m_node->SetAlphaTree(alpha);
}

void KC_GUI_ROOT::AcquireResources()
{
    m_node->AcquireResourcesTree();
}

void KC_GUI_ROOT::ReleaseResources()
{
    m_node->ReleaseResourcesTree();
}

} // namespace KAV
