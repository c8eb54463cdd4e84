/*
 * Draws the base slider as seven quads cut from one row of texture cells and keeps them in step
 * with its state. The base class supplies the value, the part positions and the input handling.
 * Build lays the pieces out once the texture is fetched; from then on UpdateFill stretches the
 * fill to the thumb and ShowStates picks the cells of the caps and the thumb. Value changes and
 * mouse input go through the base first, because both refreshes read what it leaves in the parts.
 */
#include "engine/gui/KC_GUI_SLIDER13.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gui/GuiResources.h"
#include "engine/render/KCRenderer.h"

namespace KAV {

namespace {

// Divides in whole numbers: a texture 420 wide gives cells of 32, and the last 4 pixels go unused.
float CellWidthOf(const KS_TEXTURE* texture)
{
    return texture ? static_cast<float>(texture->width / KC_GUI_SLIDER13::kCells) : 0.0f;
}

} // namespace

// The slider's own texture is not fetched yet, so the base starts with the default texture's cell
// width; Build hands the real one to PlaceTrack.
KC_GUI_SLIDER13::KC_GUI_SLIDER13(int32_t id, const std::string& textureName, float buttonDistance,
                                 float min, float max, float step, float value, float startX,
                                 float startY, float endX, float endY, float radius)
    : KC_BASESLIDER(id, buttonDistance, min, max, step, value, startX, startY, endX, endY, radius,
                    CellWidthOf(GuiDefaultTexture())),
      m_textureName(textureName)
{
    SetType(kGuiTypeSlider13);
}

KC_GUI_SLIDER13::~KC_GUI_SLIDER13()
{
    ReleaseResources();
}

void KC_GUI_SLIDER13::SetValue(float value)
{
    KC_BASESLIDER::SetValue(value);
    UpdateFill();
}

// A strip one cell wide and `length` long whose texture repeats along its length.
void KC_GUI_SLIDER13::ShowStrip(KS_QUAD& quad, int cell, float length)
{
    SetQuadSize(quad, m_cellWidth, length);
    if (!quad.vertices || !m_texture || m_texture->width <= 0 || m_texture->height <= 0)
        return;
    // Cell 10 of a texture 416 wide, with cells of 32, spans u from 320/416 to 352/416. A length
    // of 160 over a height of 32 gives v 5, so the cell repeats five times.
    const float width = static_cast<float>(m_texture->width);
    KS_BATCH_VERTEX* v = quad.vertices;
    v[0].u = v[3].u = static_cast<float>(cell) * m_cellWidth / width;
    v[1].u = v[2].u = static_cast<float>(cell + 1) * m_cellWidth / width;
    v[0].v = v[1].v = 0.0f;
    v[2].v = v[3].v = length / static_cast<float>(m_texture->height);
}

void KC_GUI_SLIDER13::ShowStates()
{
    if (!m_built)
        return;
    // Each part has three neighbouring cells, so state 1 shows cell 1, 4 or 7.
    m_quads[kStartCapPiece]->SetFrame(kCells, PartStateOf(kStartCap));
    m_quads[kEndCapPiece]->SetFrame(kCells, 3 + PartStateOf(kEndCap));
    m_quads[kThumbPiece]->SetFrame(kCells, 6 + PartStateOf(kThumb));
}

void KC_GUI_SLIDER13::Build()
{
    PlaceTrack(CellWidthOf(m_texture));
    const float c = m_cellWidth;
    m_cellHeight = m_texture ? static_cast<float>(m_texture->height) : 0.0f;
    const KS_VEC2 u = m_direction;
    const KS_VEC2 start{PartTransform(kStartCap).position.x, PartTransform(kStartCap).position.y};
    const KS_VEC2 end{PartTransform(kEndCap).position.x, PartTransform(kEndCap).position.y};
    // Half a cell less than the inset: with cells of 32 and an inset of 48, the track start sits
    // 32 from the start cap, and half a cell further, at 48, the middle strip begins.
    const float edge = m_inset - c / 2.0f;
    m_fillOffset = {u.x * c * m_buttonDistance, u.y * c * m_buttonDistance};

    // The order must match Piece. The first three entries are the base's part transforms, so the
    // rotation set below turns the parts themselves.
    KS_TRANSFORM3* transforms[kPieceCount] = {
        &PartTransform(kStartCap),     &PartTransform(kEndCap),     &PartTransform(kThumb),
        &m_ownTransforms[kTrackStart], &m_ownTransforms[kTrackEnd], &m_ownTransforms[kTrackMiddle],
        &m_ownTransforms[kFill]};
    for (int piece = kTrackStart; piece < kPieceCount; ++piece)
        m_ownTransforms[piece].parent = &Transform();
    m_ownTransforms[kTrackStart].position = {start.x + u.x * edge, start.y + u.y * edge, 0.0f};
    m_ownTransforms[kTrackEnd].position = {end.x - u.x * edge, end.y - u.y * edge, 0.0f};
    m_ownTransforms[kTrackMiddle].position = {(start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f,
                                              0.0f};
    // What remains after the inset at both ends: caps at x 0 and 200 with an inset vector of (48,
    // 0) leave 104.
    m_middleLength = std::hypot((end.x - m_insetVector.x) - (start.x + m_insetVector.x),
                                (end.y - m_insetVector.y) - (start.y + m_insetVector.y));

    // Turned by the track's angle; the strips a quarter turn less so they lie along it.
    m_angle = end.y > start.y
                  ? std::acos(std::clamp(u.x, -1.0f, 1.0f))
                  : std::acos(std::clamp(-u.x, -1.0f, 1.0f)) + std::numbers::pi_v<float>;
    // The arc cosine covers half a turn, so the other half adds pi: direction (0, 1) gives pi/2,
    // (0, -1) gives 3pi/2, and a level track to the right gets 2pi. The clamp keeps a rounding
    // error beyond 1 from producing NaN.
    for (int piece = 0; piece < kPieceCount; ++piece) {
        m_quads[piece] = std::make_unique<KS_QUAD>();
        if (m_texture)
            (void)m_quads[piece]->InitFromTexture(m_texture, transforms[piece]);
        else
            m_quads[piece]->SetTransform(transforms[piece]);
        SetQuadSize(*m_quads[piece], c, m_cellHeight);
        const bool strip = piece == kTrackMiddle || piece == kFill;
        transforms[piece]->rotation.z =
            strip ? m_angle - std::numbers::pi_v<float> / 2.0f : m_angle;
    }
    // The strips use v beyond 1, which tiles only when the wrap state is on.
    const uint32_t repeat = KCRenderer::kStateWrapU | KCRenderer::kStateWrapV;
    m_quads[kThumbPiece]->renderState |= repeat;
    m_quads[kTrackMiddle]->renderState |= repeat;
    m_quads[kFill]->renderState |= repeat;
    ShowStrip(*m_quads[kTrackMiddle], 10, m_middleLength);
    for (int piece = 0; piece < kPieceCount; ++piece)
        m_quads[piece]->SetHotSpot(4, 0.0f, 0.0f);
    m_quads[kTrackStart]->SetFrame(kCells, 9);
    m_quads[kTrackEnd]->SetFrame(kCells, 11);
    // Must be set before the calls below, since ShowStates and UpdateFill return at once while it
    // is false. UpdateFill comes last because it measures up to the thumb that SetValue has
    // placed.
    m_built = true;
    ShowStates();
    KC_BASESLIDER::SetValue(Value());
    UpdateFill();
}

void KC_GUI_SLIDER13::UpdateFill()
{
    if (!m_built)
        return;
    const KS_VECTOR3& startCap = PartTransform(kStartCap).position;
    const KS_VECTOR3& thumb = PartTransform(kThumb).position;
    const float x = startCap.x + m_fillOffset.x;
    const float y = startCap.y + m_fillOffset.y;
    // With the start cap at x 0, an offset of 24 and the thumb at 100, the fill starts at 24 and
    // is 76 long.
    m_fillLength = std::hypot(thumb.x - x, thumb.y - y);
    m_ownTransforms[kFill].position = {x, y, 0.0f};
    ShowStrip(*m_quads[kFill], 12, m_fillLength);
    m_quads[kFill]->SetHotSpot(1, 0.0f, 0.0f);
}

// A null answer and one without an event both become null and refresh nothing; otherwise the
// pieces are updated before the caller sees the answer.
KS_GUI_EVENT* KC_GUI_SLIDER13::TakeBaseAnswer(KS_GUI_EVENT* answer)
{
    if (!answer || answer->code == kGuiEventNone)
        return nullptr;
    UpdateFill();
    ShowStates();
    return answer;
}

KS_GUI_EVENT* KC_GUI_SLIDER13::OnMouseMove()
{
    return TakeBaseAnswer(KC_BASESLIDER::OnMouseMove());
}

KS_GUI_EVENT* KC_GUI_SLIDER13::OnMouseDown()
{
    return TakeBaseAnswer(KC_BASESLIDER::OnMouseDown());
}

KS_GUI_EVENT* KC_GUI_SLIDER13::OnMouseUp()
{
    KS_GUI_EVENT* answer = TakeBaseAnswer(KC_BASESLIDER::OnMouseUp());
    if (answer)
        (void)KS_CALLBACK::Invoke(click);
    return answer;
}

void KC_GUI_SLIDER13::Draw()
{
    if (!m_built || !IsVisible())
        return;
    // Later pieces cover earlier ones: the fill lies over the middle strip, and the thumb lies on
    // top.
    for (Piece piece :
         {kTrackStart, kTrackEnd, kTrackMiddle, kFill, kStartCapPiece, kEndCapPiece, kThumbPiece})
        m_quads[piece]->SubmitPlaced(m_quads[piece]->transform);
}

void KC_GUI_SLIDER13::AcquireResources()
{
    if (!m_texture || m_texture == GuiDefaultTexture())
        m_texture = AcquireGuiTexture(m_textureName);
    // Only the first call lays the pieces out; later ones change the texture and keep positions
    // and cell sizes.
    if (!m_built) {
        Build();
    } else {
        for (auto& quad : m_quads)
            (void)quad->SetTexture(m_texture);
    }
    SetAlpha(Alpha());
}

void KC_GUI_SLIDER13::ReleaseResources()
{
    if (!m_texture)
        return;
    ReleaseGuiTexture(m_texture);
    if (!m_built)
        return;
    for (auto& quad : m_quads)
        (void)quad->SetTexture(m_texture);
}

void KC_GUI_SLIDER13::SetAlpha(float alpha)
{
    if (!m_built)
        return;
    for (auto& quad : m_quads)
        SetQuadAlpha(*quad, alpha);
}

} // namespace KAV
