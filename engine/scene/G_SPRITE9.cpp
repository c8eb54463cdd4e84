#include "engine/scene/G_SPRITE9.h"

#include <algorithm>

#include "engine/render/KCRenderer.h"

namespace KAV {

namespace {

// The width (or height) of a bound piece, else of its bound stand-in, else 0.
float SizeOf(const G_SPRITE& first, const G_SPRITE& second, bool horizontal)
{
    const G_SPRITE* piece = first.IsBound() ? &first : second.IsBound() ? &second : nullptr;
    if (!piece)
        return 0.0f;
    return horizontal ? piece->Width() : piece->Height();
}

} // namespace

G_SPRITE9::G_SPRITE9()
{
    LinkParts();
}

void G_SPRITE9::LoadTextures(const pugi::xml_node& node)
{
    const auto name = [&node](const char* key) {
        return std::string(node.attribute(key).as_string());
    };
    SetTextureNames(name("ul"), name("up"), name("ur"), name("lt"), name("mid"), name("rt"),
                    name("dl"), name("dn"), name("dr"));
}

void G_SPRITE9::SetTextureNames(const std::string& ul, const std::string& up, const std::string& ur,
                                const std::string& lt, const std::string& mid,
                                const std::string& rt, const std::string& dl, const std::string& dn,
                                const std::string& dr)
{
    const std::pair<Piece, const std::string*> names[] = {{UL, &ul}, {UP, &up},   {UR, &ur},
                                                          {LT, &lt}, {MID, &mid}, {RT, &rt},
                                                          {DL, &dl}, {DN, &dn},   {DR, &dr}};
    for (const auto& [piece, name] : names)
        if (!name->empty())
            pieces[piece].SetTextureName(*name);
}

// The left and right columns take their widths from the corners (the lower one standing in
// for an unbound upper one); the top and bottom rows take their heights from the corners of
// their own row (the right one standing in for an unbound left one).
float G_SPRITE9::LeftWidth() const
{
    return SizeOf(pieces[UL], pieces[DL], true);
}
float G_SPRITE9::RightWidth() const
{
    return SizeOf(pieces[UR], pieces[DR], true);
}
float G_SPRITE9::TopHeight() const
{
    return SizeOf(pieces[UL], pieces[UR], false);
}
float G_SPRITE9::BottomHeight() const
{
    return SizeOf(pieces[DL], pieces[DR], false);
}

void G_SPRITE9::BindTextures()
{
    for (G_SPRITE& piece : pieces)
        piece.BindTexture();
    minWidth = LeftWidth() + RightWidth();
    minHeight = TopHeight() + BottomHeight();
    // An unset size (-1, or 0) takes the smallest frame the corners allow.
    if (width <= 0.0f)
        width = minWidth;
    if (height <= 0.0f)
        height = minHeight;
    Layout();
}

void G_SPRITE9::UnbindTextures()
{
    for (G_SPRITE& piece : pieces)
        piece.UnbindTexture();
}

void G_SPRITE9::SetSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
}

void G_SPRITE9::Layout()
{
    // A frame smaller than its corners has no inside rather than a turned-over one.
    const float innerWidth = std::max(width - LeftWidth() - RightWidth(), 0.0f);
    const float innerHeight = std::max(height - TopHeight() - BottomHeight(), 0.0f);

    // Unbound pieces keep their size, so that they still take the texture's when bound.
    const auto resize = [](G_SPRITE& piece, float w, float h) {
        if (piece.IsBound())
            piece.SetSize(w, h);
    };
    resize(pieces[MID], innerWidth, innerHeight);
    resize(pieces[UP], innerWidth, pieces[UP].Height());
    resize(pieces[DN], innerWidth, pieces[DN].Height());
    resize(pieces[LT], pieces[LT].Width(), innerHeight);
    resize(pieces[RT], pieces[RT].Width(), innerHeight);

    const bool across = pieces[MID].IsBound() || pieces[UP].IsBound() || pieces[DN].IsBound();
    const bool down = pieces[MID].IsBound() || pieces[LT].IsBound() || pieces[RT].IsBound();
    const float hx = across ? innerWidth / 2.0f : 0.0f;
    const float hy = down ? innerHeight / 2.0f : 0.0f;

    struct Placement {
        Piece piece;
        int code;
        float dx, dy;
    };
    const Placement placements[] = {{MID, 4, 0.0f, 0.0f}, {UL, 8, hx, hy},    {UP, 7, 0.0f, hy},
                                    {UR, 6, -hx, hy},     {RT, 3, -hx, 0.0f}, {DR, 0, -hx, -hy},
                                    {DN, 1, 0.0f, -hy},   {DL, 2, hx, -hy},   {LT, 5, hx, 0.0f}};
    for (const Placement& place : placements) {
        G_SPRITE& piece = pieces[place.piece];
        piece.SetHotSpotCode(place.code);
        piece.SetHotSpot(place.code, place.dx, place.dy);
    }
}

void G_SPRITE9::LinkParts()
{
    constexpr uint32_t repeatU = KCRenderer::kStateWrapU;
    constexpr uint32_t repeatV = KCRenderer::kStateWrapV;
    for (G_SPRITE& piece : pieces)
        piece.transform->parent = &transform;
    for (Piece edge : {UP, DN})
        pieces[edge].renderState = (pieces[edge].renderState | repeatU) & ~repeatV;
    for (Piece edge : {LT, RT})
        pieces[edge].renderState = (pieces[edge].renderState | repeatV) & ~repeatU;
    pieces[MID].renderState |= repeatU | repeatV;
}

void G_SPRITE9::Draw()
{
    for (G_SPRITE& piece : pieces)
        if (piece.IsBound())
            piece.Draw();
}

} // namespace KAV
