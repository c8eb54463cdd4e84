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

void gcBlockGrid::DrawBlocks()
{
    const float stepX = static_cast<float>(m_layout->shiftX) + block.Width();
    const float stepY = static_cast<float>(m_layout->shiftY) + block.Height();
    float x = m_layout->boardOriginX;
    for (int32_t i = 0; i < m_layout->blocksAcross; ++i) {
        float y = m_layout->boardOriginY;
        for (int32_t j = 0; j < m_layout->blocksDown; ++j) {
            block.DrawAt(x, y, 0.0f, 1.0f, 1.0f);
            y += stepY;
        }
        x += stepX;
    }
}

void gcBlockGrid::DrawBorder()
{
    if (m_hasBorder)
        border.Draw();
}

} // namespace KAV
