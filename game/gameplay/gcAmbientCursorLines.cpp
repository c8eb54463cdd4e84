/*
 * Keeps two textured strips crossing at one board cell and draws them while visible is set. Events
 * from the dispatcher drive MoveTo and Hide, for which the constructor binds its handlers before
 * it registers as a listener. The board and cell sizes must be filled in before BindTextures,
 * which ends by sizing both strips through Layout; MoveTo then changes only position and
 * visibility.
 */
#include "game/gameplay/gcAmbientCursorLines.h"

#include <cmath>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/StringUtils.h"
#include "engine/render/KS_TEXTURE.h"
#include "game/gameplay/gcElement.h"

namespace KAV {

namespace {

// Repeats a texture along u and v; the coordinates above 1 that SizeLine sets depend on it.
constexpr uint32_t kRepeatUV = 0x8000 | 0x10000;

} // namespace

gcAmbientCursorLines::gcAmbientCursorLines(KCEventDispatcher* dispatcher) : m_dispatcher(dispatcher)
{
    SetHandler(kEventSelectionResetting, EventClosure::Bind<&gcAmbientCursorLines::Hide>(this));
    SetHandler(kEventMouseLeftBoard, EventClosure::Bind<&gcAmbientCursorLines::Hide>(this));
    SetHandler(kEventSelectionExtended,
               CellWithTypeClosure::Bind<&gcAmbientCursorLines::MoveTo>(this));
    if (m_dispatcher)
        m_dispatcher->AddListener(this);
}

gcAmbientCursorLines::~gcAmbientCursorLines()
{
    if (m_dispatcher)
        m_dispatcher->RemoveListener(this);
}

// The attributes are checked before anything changes, so a false return leaves names, shift and
// visibility as they were.
bool gcAmbientCursorLines::Load(const pugi::xml_node& element)
{
    const pugi::xml_attribute verticalName = element.attribute("vertical");
    const pugi::xml_attribute horizontalName = element.attribute("horisontal");
    const pugi::xml_attribute shift = element.attribute("shift");
    if (!element || !verticalName || !horizontalName || !shift)
        return false;
    horizontal.UnbindTexture();
    vertical.UnbindTexture();
    horizontal.SetTextureName(horizontalName.value());
    vertical.SetTextureName(verticalName.value());
    KS_INT_PAIR pair{shiftX, shiftY};
    ParseIntPair(shift.value(), pair);
    shiftX = pair.first;
    shiftY = pair.second;
    horizontal.renderState |= kRepeatUV;
    vertical.renderState |= kRepeatUV;
    visible = false;
    return true;
}

// Texture coordinates are the line's pixels over the texture's, so a 300 pixel line with a 30
// pixel texture gets u = 10 and shows it ten times. Without a usable texture the size and hot spot
// still apply, but the texel rectangle stays.
void gcAmbientCursorLines::SizeLine(G_SPRITE& line, float width, float height, int32_t hotSpot)
{
    line.SetSize(width, height);
    line.SetHotSpotCode(hotSpot);
    const KS_TEXTURE* texture = line.texture;
    if (!texture || texture->width == 0 || texture->height == 0)
        return;
    line.SetTexel(0.0f, 0.0f, std::trunc(width) / static_cast<float>(texture->width),
                  std::trunc(height) / static_cast<float>(texture->height));
}

void gcAmbientCursorLines::Layout()
{
    SizeLine(horizontal, static_cast<float>(boardWidth), static_cast<float>(cellHeight), 3);
    SizeLine(vertical, static_cast<float>(cellWidth), static_cast<float>(boardHeight), 1);
}

void gcAmbientCursorLines::MoveTo(gcElement* cell, GEElement::Type)
{
    if (!cell)
        return;
    visible = true;
    // Each line follows the cell along one axis only; its other coordinate is left alone.
    if (horizontal.transform)
        horizontal.transform->position.y = cell->transform.position.y;
    if (vertical.transform)
        vertical.transform->position.x = cell->transform.position.x;
}

void gcAmbientCursorLines::Hide()
{
    visible = false;
}

void gcAmbientCursorLines::BindTextures()
{
    horizontal.BindTexture();
    vertical.BindTexture();
    // Comes after the binding because SizeLine divides by the texture's pixel size.
    Layout();
}

void gcAmbientCursorLines::UnbindTextures()
{
    horizontal.UnbindTexture();
    vertical.UnbindTexture();
}

void gcAmbientCursorLines::Draw()
{
    if (!visible)
        return;
    horizontal.Draw();
    vertical.Draw();
}

} // namespace KAV
