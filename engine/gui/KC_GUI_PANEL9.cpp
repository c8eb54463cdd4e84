/*
 * Draws a resizable frame from nine quads, each with its own texture and a transform parented to
 * the panel's. The first resource acquisition builds the quads and derives the smallest size from
 * the corners; every later resize only runs the layout again. The layout sizes the centre and
 * edges, arranges all pieces around the panel's position and fits the hit area to the result.
 */
#include "engine/gui/KC_GUI_PANEL9.h"

#include <algorithm>

#include "engine/gui/GuiResources.h"
#include "engine/render/KCRenderer.h"

namespace KAV {

namespace {

// Edges repeat only along their length and the centre both ways; corners keep their size and need
// no repeat.
uint32_t RepeatBitsOf(int piece)
{
    switch (piece) {
    case KC_GUI_PANEL9::kTop:
    case KC_GUI_PANEL9::kBottom:
        return KCRenderer::kStateWrapU;
    case KC_GUI_PANEL9::kLeft:
    case KC_GUI_PANEL9::kRight:
        return KCRenderer::kStateWrapV;
    case KC_GUI_PANEL9::kCentre:
        return KCRenderer::kStateWrapU | KCRenderer::kStateWrapV;
    default:
        return 0;
    }
}

} // namespace

KC_GUI_PANEL9::KC_GUI_PANEL9(int32_t id, const std::array<std::string, kPieces>& textureNames)
    : KC_GUI_OBJECT(id), m_textureNames(textureNames)
{
    SetType(kGuiTypePanel9);
}

KC_GUI_PANEL9::~KC_GUI_PANEL9()
{
    ReleaseResources();
}

KS_GUI_EVENT* KC_GUI_PANEL9::OnMouseMove()
{
    return m_drag.OnMouseMove(*this, m_built ? &m_hitArea : nullptr);
}

void KC_GUI_PANEL9::SetSize(int32_t width, int32_t height)
{
    // Before the build the minimums are 0, so a negative size becomes 0, which the build then
    // reads as not set.
    m_width = std::max(static_cast<float>(width), m_minWidth);
    m_height = std::max(static_cast<float>(height), m_minHeight);
    if (!m_built)
        return;
    Layout();
}

void KC_GUI_PANEL9::Build()
{
    for (int i = 0; i < kPieces; ++i) {
        m_quads[i] = std::make_unique<KS_QUAD>();
        m_pieceTransforms[i].parent = &Transform();
        if (m_textures[i])
            (void)m_quads[i]->InitFromTexture(m_textures[i], &m_pieceTransforms[i]);
        else
            m_quads[i]->SetTransform(&m_pieceTransforms[i]);
        // Added after the texture setup, with an OR so that the quad's other state bits survive.
        m_quads[i]->renderState |= RepeatBitsOf(i);
    }
    // The corners hold the frame's smallest size; the layout subtracts the same corners.
    m_minWidth = m_quads[kTopLeft]->Width() + m_quads[kTopRight]->Width();
    m_minHeight = m_quads[kTopLeft]->Height() + m_quads[kBottomLeft]->Height();
    if (m_width == 0.0f)
        m_width = m_minWidth;
    if (m_height == 0.0f)
        m_height = m_minHeight;
    m_areaTransform.parent = &Transform();
    m_hitArea = KS_HIT_AREA::Rectangle(m_width, m_height, &m_areaTransform);
    m_built = true;
    Layout();
}

void KC_GUI_PANEL9::Layout()
{
    // A width of 200 with two 16 wide corners leaves 168; the clamp keeps a frame smaller than its
    // corners from giving a negative size.
    const float innerWidth =
        std::max(0.0f, m_width - m_quads[kTopLeft]->Width() - m_quads[kTopRight]->Width());
    const float innerHeight =
        std::max(0.0f, m_height - m_quads[kTopLeft]->Height() - m_quads[kBottomLeft]->Height());
    auto stretch = [&](int piece, float width, float height) {
        SetQuadSize(*m_quads[piece], width, height);
        // Must follow the resize: the coordinates come from the new size, which is what makes the
        // texture tile.
        m_quads[piece]->SetUVFromSize();
    };
    stretch(kCentre, innerWidth, innerHeight);
    stretch(kTop, innerWidth, m_quads[kTop]->Height());
    stretch(kBottom, innerWidth, m_quads[kBottom]->Height());
    stretch(kLeft, m_quads[kLeft]->Width(), innerHeight);
    stretch(kRight, m_quads[kRight]->Width(), innerHeight);

    const float cw = innerWidth / 2.0f;
    const float ch = innerHeight / 2.0f;
    m_quads[kCentre]->SetHotSpot(4, 0.0f, 0.0f);
    // Each piece uses hot spot 8 minus its own Piece value and is offset by half the inner size,
    // so it meets the centre on its facing side. An inner size of 168 by 68 gives offsets of 84
    // and 34.
    m_quads[kTopLeft]->SetHotSpot(8, cw, ch);
    m_quads[kTop]->SetHotSpot(7, 0.0f, ch);
    m_quads[kTopRight]->SetHotSpot(6, -cw, ch);
    m_quads[kLeft]->SetHotSpot(5, cw, 0.0f);
    m_quads[kRight]->SetHotSpot(3, -cw, 0.0f);
    m_quads[kBottomLeft]->SetHotSpot(2, cw, -ch);
    m_quads[kBottom]->SetHotSpot(1, 0.0f, -ch);
    m_quads[kBottomRight]->SetHotSpot(0, -cw, -ch);

    m_hitArea.size1 = m_width;
    m_hitArea.size2 = m_height;
    // The pivot at half the size centres the hit area like the pieces; it needs its own transform
    // because the panel's also carries the quads.
    m_areaTransform.pivot = {m_width / 2.0f, m_height / 2.0f, 0.0f};
}

void KC_GUI_PANEL9::AcquireResources()
{
    for (int i = 0; i < kPieces; ++i) {
        if (!m_textures[i] || m_textures[i] == GuiDefaultTexture())
            m_textures[i] = AcquireGuiTexture(m_textureNames[i]);
    }
    if (!m_built) {
        Build();
    } else {
        for (int i = 0; i < kPieces; ++i)
            (void)m_quads[i]->SetTexture(m_textures[i]);
    }
    SetAlpha(Alpha());
}

void KC_GUI_PANEL9::ReleaseResources()
{
    for (int i = 0; i < kPieces; ++i) {
        if (!m_textures[i])
            continue;
        ReleaseGuiTexture(m_textures[i]);
        if (m_quads[i])
            (void)m_quads[i]->SetTexture(m_textures[i]);
    }
}

void KC_GUI_PANEL9::SetAlpha(float alpha)
{
    for (auto& quad : m_quads) {
        if (quad)
            SetQuadAlpha(*quad, alpha);
    }
}

void KC_GUI_PANEL9::Draw()
{
    // Once built, all nine quads exist, so the loop below needs no null checks.
    if (!m_built || !IsVisible())
        return;
    for (auto& quad : m_quads)
        quad->SubmitPlaced(quad->transform);
}

} // namespace KAV
