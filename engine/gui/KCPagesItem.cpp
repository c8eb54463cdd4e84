/*
 * Holds one cell of a paged grid: a size, an optional GUI tree and optional properties read from
 * XML. The grid drives it through OnMessage, first giving it a parent transform, then asking for
 * its size and setting its position, and later passing on touches and resource calls. The tree
 * hangs from m_transform, so widgets follow both the cell's place and the grid's page turns.
 */
#include "engine/gui/KCPagesItem.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/window/KCInputState.h"

namespace KAV {

namespace {

int32_t CodeOf(void* data)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
}

} // namespace

KCPagesItem::KCPagesItem()
{
    name = "pages_item";
}

KCPagesItem::KCPagesItem(const pugi::xml_node& node, int32_t index, const KCStringTable* strings)
    : m_index(index)
{
    name = "pages_item";
    LoadXml(node, strings);
}

KCPagesItem::~KCPagesItem() = default;

void KCPagesItem::LoadXml(const pugi::xml_node& node, const KCStringTable* strings)
{
    if (const pugi::xml_attribute size = node.attribute("size")) {
        // Starts from the present size, which is what ParseIntPair is given to overwrite.
        KS_INT_PAIR pair{m_width, m_height};
        ParseIntPair(size.value(), pair);
        SetSize(pair.first, pair.second);
    }
    if (const pugi::xml_node gui = node.child("GUI")) {
        m_guiRoot = std::make_unique<KC_GUI_ROOT>();
        // The tree keeps the address of m_transform, so the item itself must not move in memory.
        // KCPages holds items by pointer, so growing its list does not move them.
        m_guiRoot->Node().Transform().parent = &m_transform;
        m_guiRoot->BuildFromXml(gui);
        LocaliseGuiTextsFromXml(&m_guiRoot->Node(), strings);
    }
    if (const pugi::xml_node property = node.child("property"))
        m_properties.LoadXml(property);
}

void KCPagesItem::SetSize(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
}

int32_t KCPagesItem::OnMessage(int32_t message, float x, float y, float, void* data)
{
    switch (message) {
    case kMsgUpdate:
        Update();
        return 0;
    case kMsgDraw:
        Draw();
        return 0;
    case kMsgSetPosition:
        // Relative to the parent set by kMsgSetOwner, and taken as the cell's centre by the hit
        // test in OnTouchUp. The z argument is dropped.
        m_transform.position = KS_VECTOR3{x, y, 0.0f};
        return 1;
    case kMsgQueryWidth:
        return m_width;
    case kMsgQueryHeight:
        return m_height;
    case kMsgSetOwner:
        m_transform.parent = static_cast<KS_TRANSFORM3*>(data);
        return 0;
    case kMsgTouchDown:
        return OnTouchDown(CodeOf(data));
    case kMsgTouchUp:
        return OnTouchUp(CodeOf(data));
    case kMsgTouchMove:
        return OnTouchMove();
    case kMsgAcquireResources:
        AcquireResources();
        return 1;
    case kMsgReleaseResources:
        ReleaseResources();
        return 1;
    case kMsgRefresh:
        Refresh();
        return 1;
    default:
        return 0;
    }
}

const KCProperty* KCPagesItem::GetProperty(const std::string& key) const
{
    return m_properties.Find(key);
}

void KCPagesItem::AcquireResources()
{
    if (m_guiRoot)
        m_guiRoot->AcquireResources();
}

void KCPagesItem::ReleaseResources()
{
    if (m_guiRoot)
        m_guiRoot->ReleaseResources();
}

void KCPagesItem::Draw()
{
    if (m_guiRoot)
        m_guiRoot->Draw();
}

// A release counts as a click when a widget answers it or when the pointer is within the item's
// rectangle, so an item without active widgets can still be chosen. An item with no GUI tree is
// never clicked.
int32_t KCPagesItem::OnTouchUp(int32_t)
{
    if (!m_guiRoot)
        return 0;
    m_guiRoot->lastEvent = m_guiRoot->Node().DispatchMouseUp();
    if (m_guiRoot->lastEvent)
        return kBotStopPass;
    const KS_TRANSFORM3 world = m_guiRoot->Node().Transform().GetWorld();
    // The halves are integer divisions and both edges count as inside: width 101 at world x 400
    // covers 350 to 451. The world position includes the grid's transform, so the rectangle moves
    // with the page.
    const float left = world.position.x - static_cast<float>(m_width / 2);
    const float top = world.position.y - static_cast<float>(m_height / 2);
    const float mouseX = g_mousePos ? static_cast<float>(g_mousePos[0]) : 0.0f;
    const float mouseY = g_mousePos ? static_cast<float>(g_mousePos[1]) : 0.0f;
    const bool inside = left <= mouseX && mouseX <= left + static_cast<float>(m_width) &&
                        top <= mouseY && mouseY <= top + static_cast<float>(m_height);
    return inside ? kBotStopPass : 0;
}

// The answer is 0 even when a widget takes the press, so the grid goes on to offer it to the other
// items of the page. The widget's event, or null, is kept in lastEvent.
int32_t KCPagesItem::OnTouchDown(int32_t)
{
    if (m_guiRoot)
        m_guiRoot->lastEvent = m_guiRoot->Node().DispatchMouseDown();
    return 0;
}

int32_t KCPagesItem::OnTouchMove()
{
    if (m_guiRoot)
        m_guiRoot->lastEvent = m_guiRoot->Node().DispatchMouseMove();
    return 0;
}

void KCPagesItem::SetGuiObjectVisible(int32_t widgetId, bool visible)
{
    if (!m_guiRoot)
        return;
    // An id that is not in the tree is ignored.
    if (KC_GUI_OBJECT* widget = m_guiRoot->Node().FindChild(widgetId))
        widget->SetVisible(visible);
}

} // namespace KAV
