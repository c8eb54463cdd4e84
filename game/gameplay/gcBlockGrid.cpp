/*
 * Draws the block picture once per block of the board and, when there is one, a frame around it.
 * Load copies the sprite and the board's geometry from the layout, so the layout must be filled in
 * first; Show then binds the textures and sizes the frame. DrawBlocks walks the blocks column by
 * column, asks SpansAlong how much of the picture each axis needs, and passes blocks that are cut
 * on either axis to DrawCutBlock.
 */
#include "game/gameplay/gcBlockGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/KCRenderer.h"
#include "game/gameplay/gcLevelLayout.h"

namespace KAV {

gcBlockGrid::gcBlockGrid(gcLevelLayout* layout) : m_layout(layout)
{}

void gcBlockGrid::Load(const pugi::xml_node& node)
{
    border.UnbindTextures();
    m_hasBorder = static_cast<bool>(node);
    if (m_hasBorder) {
        border.LoadTextures(node);
        // The halves are integer divisions, so a board 301 pixels wide is centred 150 pixels from
        // its origin and the frame stays off half pixels relative to it.
        border.transform.position = KS_VECTOR3{
            m_layout->boardOriginX + static_cast<float>(m_layout->boardWidth / 2),
            m_layout->boardOriginY + static_cast<float>(m_layout->boardHeight / 2), 0.0f};
    }
    block.UnbindTexture();
    block = m_layout->blockSprite;
    block.SetHotSpotCode(0);
    // The block picture is drawn pixel for pixel: point sampling keeps its 1 px lines sharp
    // where a filter would spread them over the neighbouring pixels.
    block.renderState = (block.renderState & ~KCRenderer::kStateFilterMask) |
                        (1u << KCRenderer::kStateFilterShift);
}

void gcBlockGrid::Show()
{
    block.BindTexture();
    if (!m_hasBorder)
        return;
    border.BindTextures();
    // Subtracting the truncated negative half adds to the board's size: a board of 300 with a
    // minimum width of 20 gives 310, and with 15 it gives 307. The result never falls below the
    // frame's minimum.
    const float width = std::max(border.MinWidth(), static_cast<float>(m_layout->boardWidth) -
                                                        std::trunc(border.MinWidth() * -0.5f));
    const float height = std::max(border.MinHeight(), static_cast<float>(m_layout->boardHeight) -
                                                          std::trunc(border.MinHeight() * -0.5f));
    border.SetSize(width, height);
    border.Layout();
}

void gcBlockGrid::Hide()
{
    block.UnbindTexture();
    border.UnbindTextures();
}

// For 12 cells in blocks of 5, cells of 20 pixels, shift -2 and a picture of 104, block 2 holds 2
// cells: the gap is 2, so 41 pixels are kept from the start and the last 3, from 101 on, are drawn
// at 41, making 44. Blocks 0 and 1 have 5 or more cells left and take the whole picture, as does
// any index past the cells or a block size of 0.
std::vector<gcBlockGrid::Span> gcBlockGrid::SpansAlong(int32_t index, int32_t cells,
                                                       int32_t blockCells, int32_t cellSize,
                                                       int32_t shift, float pictureLength)
{
    const int32_t cellsIn = blockCells > 0 ? cells - index * blockCells : 0;
    if (cellsIn <= 0 || cellsIn >= blockCells)
        return {Span{0.0f, pictureLength, 0.0f}};
    // The gap before the cells, the cells but the last one's far pixel, then that pixel of
    // paper and the gap's line from the picture's far edge.
    const float gap = static_cast<float>(std::max(0, -shift));
    const float kept = gap + static_cast<float>(cellsIn * cellSize) - 1.0f;
    const float closing = std::min(pictureLength, gap + 1.0f);
    return {Span{0.0f, kept, 0.0f}, Span{pictureLength - closing, closing, kept}};
}

void gcBlockGrid::DrawBlocks()
{
    const float width = block.Width();
    const float height = block.Height();
    // A negative shift makes neighbours overlap: pictures of 104 with shift -2 stand 102 apart and
    // share their 2 pixel edge.
    const float stepX = static_cast<float>(m_layout->shiftX) + width;
    const float stepY = static_cast<float>(m_layout->shiftY) + height;
    float x = m_layout->boardOriginX;
    for (int32_t i = 0; i < m_layout->blocksAcross; ++i) {
        const std::vector<Span> across =
            SpansAlong(i, m_layout->columns, m_layout->blockColumns, m_layout->cellWidth,
                       m_layout->shiftX, width);
        float y = m_layout->boardOriginY;
        for (int32_t j = 0; j < m_layout->blocksDown; ++j) {
            const std::vector<Span> down =
                SpansAlong(j, m_layout->rows, m_layout->blockRows, m_layout->cellHeight,
                           m_layout->shiftY, height);
            // A single span on both axes means the whole picture, which needs no change to the
            // sprite.
            if (across.size() == 1 && down.size() == 1)
                block.DrawAt(x, y, 0.0f, 1.0f, 1.0f);
            else
                DrawCutBlock(x, y, across, down);
            y += stepY;
        }
        x += stepX;
    }
}

// Draws two pieces when one axis is cut and four when both are, by resizing the shared block
// sprite for each piece. Without vertices or a positive size nothing is drawn, which also keeps
// the divisions below from a zero.
void gcBlockGrid::DrawCutBlock(float x, float y, const std::vector<Span>& across,
                               const std::vector<Span>& down)
{
    const float width = block.Width();
    const float height = block.Height();
    if (!block.vertices || width <= 0.0f || height <= 0.0f)
        return;
    // The picture's own texture rectangle, which each piece takes its share of.
    const float left = block.vertices[0].u;
    const float top = block.vertices[0].v;
    const float right = block.vertices[2].u;
    const float bottom = block.vertices[2].v;
    // Texture units per picture pixel, which turn a span's source and length into coordinates.
    const float du = (right - left) / width;
    const float dv = (bottom - top) / height;
    for (const Span& column : across) {
        for (const Span& row : down) {
            block.SetSize(column.length, row.length);
            block.SetTexel(left + du * column.source, top + dv * row.source,
                           left + du * (column.source + column.length),
                           top + dv * (row.source + row.length));
            block.DrawAt(x + column.offset, y + row.offset, 0.0f, 1.0f, 1.0f);
        }
    }
    // The next whole block is drawn with this same sprite, and DrawBlocks reads its size for the
    // steps, so both size and texel rectangle must be restored.
    block.SetSize(width, height);
    block.SetTexel(left, top, right, bottom);
}

void gcBlockGrid::DrawBorder()
{
    if (m_hasBorder)
        border.Draw();
}

} // namespace KAV
