#pragma once
// What lies under the cells: one block sprite behind every block of cells, and the nine-piece
// frame around the whole board.

#include <pugixml.hpp>

#include "engine/scene/G_SPRITE.h"
#include "engine/scene/G_SPRITE9.h"

namespace KAV {

class gcLevelLayout;

class gcBlockGrid {
public:
    explicit gcBlockGrid(gcLevelLayout* layout);
    gcBlockGrid(const gcBlockGrid&) = delete;
    gcBlockGrid& operator=(const gcBlockGrid&) = delete;

    // The frame's pictures from the "border" element (absent: no frame), placed at the
    // board's centre; the layout's block sprite, anchored at its upper-left corner.
    void Load(const pugi::xml_node& border);
    void Show();
    void Hide();
    void DrawBlocks();
    void DrawBorder();

    G_SPRITE block;
    G_SPRITE9 border;

private:
    gcLevelLayout* m_layout; // not owned
    bool m_hasBorder = false;
};

} // namespace KAV
