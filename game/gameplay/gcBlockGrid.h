#pragma once
// What lies under the cells: one block sprite behind every block of cells, and the nine-piece
// frame around the whole board. The block picture is drawn at its own pixel size; the last
// block along an axis that the grid does not fill is cut short after its last cell and
// closed with the picture's far edge, so every block the player sees ends in its block line.

#include <cstdint>
#include <vector>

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

    // One stretch of the block picture along one axis: `length` pixels from `source` in the
    // picture, drawn `offset` pixels into the block.
    struct Span {
        float source = 0.0f;
        float length = 0.0f;
        float offset = 0.0f;
    };
    // The stretches of block `index` along an axis of `cells` cells in blocks of
    // `blockCells`, cells of `cellSize` pixels, a block shift of `shift` and a picture of
    // `pictureLength` pixels: the whole picture, or, for a last block the grid does not fill,
    // its first cells and the picture's far edge (the last pixel of paper and the block line).
    [[nodiscard]] static std::vector<Span> SpansAlong(int32_t index, int32_t cells,
                                                      int32_t blockCells, int32_t cellSize,
                                                      int32_t shift, float pictureLength);

    G_SPRITE block;
    G_SPRITE9 border;

private:
    void DrawCutBlock(float x, float y, const std::vector<Span>& across,
                      const std::vector<Span>& down);

    gcLevelLayout* m_layout; // not owned
    bool m_hasBorder = false;
};

} // namespace KAV
