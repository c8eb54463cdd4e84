/*
 * Places and draws the clue numbers along one side of the board, with a cross-out animation for
 * each crossed number. Load takes the look and spacing from XML, and SetBoardOrigin gives the
 * corner everything is measured from. Both must come before BuildSprites, which fixes the
 * animations' places, while Draw works out the numbers' places anew each time. ResolveFont comes
 * after BuildSprites, because it also binds the textures of the groups' animations. The groups
 * belong to gcNumbers; the view only points at their lists.
 */
#include "game/gameplay/gcNumbersView.h"

#include <cmath>

#include "engine/core/KS_VECTOR.h"
#include "engine/core/StringUtils.h"
#include "engine/scene/KCFontManager.h"
#include "engine/scene/KCFontText.h"

namespace KAV {

gcNumbersView::gcNumbersView(int32_t side) : m_side(side)
{}

// The line geometry is stored before anything can fail, and each attribute is applied as soon as
// it is found, so a false return leaves the view partly updated. A template animation that does
// not load is not a failure.
bool gcNumbersView::Load(const pugi::xml_node& node, int32_t blockShift, int32_t cellSize,
                         int32_t lineCount, int32_t blockSize)
{
    m_blockShift = blockShift;
    m_cellSize = cellSize;
    m_lineCount = lineCount;
    m_blockSize = blockSize;
    if (!node)
        return false;
    const pugi::xml_attribute font = node.attribute("font");
    const pugi::xml_attribute color = node.attribute("font_color");
    const pugi::xml_attribute cross = node.attribute("font_cross");
    const pugi::xml_attribute interval = node.attribute("interval");
    const pugi::xml_attribute shift = node.attribute("shift_first");
    if (!font)
        return false;
    m_fontName = font.value();
    if (!color)
        return false;
    m_color = HexStringToUInt(color.value());
    if (!cross)
        return false;
    m_crossColor = HexStringToUInt(cross.value());
    if (!interval)
        return false;
    m_interval = StringToInt(interval.value());
    if (!shift)
        return false;
    KS_VECTOR2 first{m_firstShiftX, m_firstShiftY};
    first.Parse(shift.value());
    m_firstShiftX = first.x;
    m_firstShiftY = first.y;
    // The old template gives up its texture before it is overwritten, since a second Load would
    // otherwise replace one that is still bound.
    m_template.UnbindTexture();
    m_template = G_ANIMATION();
    (void)m_template.Load(node);
    return true;
}

void gcNumbersView::SetBoardOrigin(float x, float y)
{
    m_originX = x;
    m_originY = y;
}

float gcNumbersView::LineStart(int32_t line) const
{
    // The first block's shift comes before line 0, as it does for the cells. A number is
    // centred on its line, so half a cell is added.
    const float firstShift = m_side == kSideLeft ? m_firstShiftY : m_firstShiftX;
    const float origin = m_side == kSideLeft ? m_originY : m_originX;
    float position = origin + firstShift;
    for (int32_t i = 0; i <= line; ++i) {
        // The test for 0 guards the remainder and leaves out block shifts on an axis without
        // blocks.
        if (m_blockSize != 0 && i % m_blockSize == 0)
            position -= static_cast<float>(m_blockShift);
        if (i < line)
            position += static_cast<float>(m_cellSize);
    }
    return position + static_cast<float>(m_cellSize) * 0.5f;
}

gcNumbersView::Place gcNumbersView::PlaceOf(int32_t line, size_t index) const
{
    size_t count = 0;
    if (m_groups && line >= 0 && line < static_cast<int32_t>(m_groups->size()))
        count = (*m_groups)[static_cast<size_t>(line)].size();
    // Cut to whole pixels just as Draw does, so a number and its cross-out share the same place.
    return PlaceAlong(std::trunc(LineStart(line)), count, index);
}

// With three numbers and an interval of 15, they stand 30, 15 and 0 outward from the first place.
// An index past the end counts as 0 outward instead of wrapping around.
gcNumbersView::Place gcNumbersView::PlaceAlong(float along, size_t count, size_t index) const
{
    // The last group stands nearest the board, each earlier one an interval further out.
    const float outward =
        static_cast<float>(count > index ? count - 1 - index : 0) * static_cast<float>(m_interval);
    // On the left side the x shift pushes numbers away from the board, while the y shift moves the
    // lines along it in LineStart; on the upper side the two swap roles.
    if (m_side == kSideLeft)
        return Place{std::trunc(m_originX - m_firstShiftX - outward), along};
    return Place{along, std::trunc(m_originY - m_firstShiftY - outward)};
}

void gcNumbersView::BuildSprites(std::vector<gcNumbers::Line>* groups)
{
    m_groups = groups;
    if (!m_groups)
        return;
    for (size_t line = 0; line < m_groups->size(); ++line) {
        const gcNumbers::Line& row = (*m_groups)[line];
        for (size_t i = 0; i < row.size(); ++i) {
            G_ANIMATION& animation = row[i]->crossOut;
            // Replaces the whole animation, its playing state included, so this is for freshly
            // built groups.
            animation = m_template;
            const Place place = PlaceOf(static_cast<int32_t>(line), i);
            if (animation.transform) {
                // Added rather than assigned, so the template's own position acts as an offset
                // from the number.
                animation.transform->position.x += place.x;
                animation.transform->position.y += place.y;
            }
        }
    }
}

void gcNumbersView::ResolveFont(const KCFontManager* fonts)
{
    // Without a font manager the font becomes null, but the textures are still bound.
    m_font = fonts ? fonts->Find(m_fontName) : nullptr;
    m_template.BindTexture();
    if (!m_groups)
        return;
    for (gcNumbers::Line& line : *m_groups)
        for (gcNumberGroup* group : line)
            group->crossOut.BindTexture();
}

// Must run while the groups still exist: once gcNumbers has cleared its lists, the loops find
// nothing to unbind.
void gcNumbersView::UnbindTextures()
{
    m_template.UnbindTexture();
    if (!m_groups)
        return;
    for (gcNumbers::Line& line : *m_groups)
        for (gcNumberGroup* group : line)
            group->crossOut.UnbindTexture();
}

void gcNumbersView::Update()
{
    if (!m_groups)
        return;
    for (gcNumbers::Line& line : *m_groups)
        for (gcNumberGroup* group : line)
            if (group->crossed)
                group->crossOut.Update();
}

void gcNumbersView::Draw()
{
    if (!CanDrawNumbers())
        return;
    // The font comes from the font manager and may serve other text, so its alignment is put back
    // after the last number.
    const int32_t alignment = m_font->alignment;
    m_font->alignment = 4;
    for (size_t line = 0; line < m_groups->size(); ++line) {
        const gcNumbers::Line& groups = (*m_groups)[line];
        // Where the line runs is the same for all its numbers (and a walk over the lines).
        const float along = std::trunc(LineStart(static_cast<int32_t>(line)));
        for (size_t i = 0; i < groups.size(); ++i) {
            const Place place = PlaceAlong(along, groups.size(), i);
            m_font->color = groups[i]->crossed ? m_crossColor : m_color;
            m_font->Draw(place.x, place.y, L"%i", groups[i]->length);
        }
    }
    m_font->alignment = alignment;
}

// Does the same as DrawUp; the side given to the constructor decides where the numbers go.
void gcNumbersView::DrawLeft()
{
    Draw();
}

void gcNumbersView::DrawUp()
{
    Draw();
}

void gcNumbersView::DrawAnimations()
{
    if (!m_groups)
        return;
    // Crosses are drawn apart from the numbers and do not depend on the font.
    for (gcNumbers::Line& line : *m_groups)
        for (gcNumberGroup* group : line)
            if (group->crossed)
                group->crossOut.Draw();
}

} // namespace KAV
