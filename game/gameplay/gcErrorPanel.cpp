/*
 * Counts wrong cells and shows them as markers that appear after a delay. A wrong cell raises the
 * count at once and queues a timer; Update runs the queue, and a finished timer adds a marker in
 * the next slot. Closing wrong cells undoes this from the newest backwards. While only these
 * events change the count, it equals the markers shown plus the timers waiting; SetCount and Clear
 * each change just one side of that. BindTextures supplies the marker size that the slot positions
 * depend on.
 */
#include "game/gameplay/gcErrorPanel.h"

#include <algorithm>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/core/StringUtils.h"
#include "engine/scene/KCBot_Tick.h"
#include "game/gameplay/gcElement.h"

namespace KAV {

gcErrorPanel::gcErrorPanel(KCEventDispatcher* dispatcher) : m_dispatcher(dispatcher)
{
    SetHandler(kEventCellWrong, CellClosure::Bind<&gcErrorPanel::OnWrongCell>(this));
    SetHandler(kEventCellsClosed, CellsClosure::Bind<&gcErrorPanel::OnCellsClosed>(this));
    // Listening starts after both handlers are set, so no event can arrive before its handler.
    if (m_dispatcher)
        m_dispatcher->AddListener(this);
}

gcErrorPanel::~gcErrorPanel()
{
    // The panel leaves the dispatcher first, so no new timer can be queued while it is being taken
    // down. Clear then deletes the waiting ones, which hold its raw address.
    if (m_dispatcher)
        m_dispatcher->RemoveListener(this);
    Clear();
}

bool gcErrorPanel::Load(const pugi::xml_node& element)
{
    if (!element)
        return false;
    const pugi::xml_attribute pos = element.attribute("pos");
    if (!pos)
        return false;
    KS_VECTOR2 position;
    position.Parse(pos.value());
    m_x = position.x;
    m_y = position.y;
    const pugi::xml_attribute grid = element.attribute("grid");
    if (!grid)
        return false;
    KS_INT_PAIR slots{m_columns, m_rows};
    ParseIntPair(grid.value(), slots);
    // No panel has more slots than a side of this many: the slot count stays in 32 bits.
    constexpr int32_t kMaxSlotsAlong = 1000;
    // A side of -3 becomes 0, which the last line of Load refuses; the largest grid, 1000 by 1000,
    // has 1,000,000 slots.
    m_columns = std::clamp(slots.first, 0, kMaxSlotsAlong);
    m_rows = std::clamp(slots.second, 0, kMaxSlotsAlong);
    const pugi::xml_attribute interval = element.attribute("interval");
    if (!interval)
        return false;
    KS_INT_PAIR gap{m_intervalX, m_intervalY};
    ParseIntPair(interval.value(), gap);
    m_intervalX = gap.first;
    m_intervalY = gap.second;
    const pugi::xml_attribute ping = element.attribute("ping");
    if (!ping)
        return false;
    m_ping = AsciiToFloat(ping.value());
    const pugi::xml_node marker = element.child("sprite");
    const pugi::xml_node lock = element.child("sprite_lock");
    // Both the marker and the lock are required, and a failure here returns before the optional
    // sprites are looked at.
    if (!marker || !m_marker.Load(marker) || !lock || !m_lock.Load(lock))
        return false;
    // Cleared first, so loading again from an element without a background stops the old one from
    // being drawn. The free-slot flag follows the same rule.
    m_hasBackground = false;
    if (const pugi::xml_node background = element.child("background"))
        m_hasBackground = m_background.Load(background);
    m_hasFreeSlot = false;
    if (const pugi::xml_node free = element.child("sprite_free"))
        m_hasFreeSlot = m_freeSlot.Load(free);
    // Slots are numbered along the rows: a grid without columns has no slot for a marker.
    return m_columns > 0 && m_rows > 0;
}

void gcErrorPanel::OnWrongCell(gcElement*)
{
    // With 3 errors allowed and 3 counted, a fourth wrong cell changes nothing: no count, no
    // timer, no marker.
    if (m_count + 1 > m_allowed)
        return;
    ++m_count;
    auto* tick = new KCBot_Tick(m_ping, 0.0f);
    tick->SetCallback(reinterpret_cast<intptr_t>(this), &gcErrorPanel::OnPingDone);
    m_pending.push_back(tick);
}

void gcErrorPanel::OnPingDone(intptr_t panel)
{
    reinterpret_cast<gcErrorPanel*>(panel)->AddMarker();
}

KS_VECTOR2 gcErrorPanel::MarkerPosition(int32_t slot) const
{
    // Without columns the division and remainder below would be by zero, so each slot falls on the
    // panel's origin.
    if (m_columns <= 0)
        return KS_VECTOR2{m_x, m_y};
    KS_VECTOR2 at;
    // In floats: a file's gaps and marker sizes cannot overflow the step between slots.
    const float stepX = static_cast<float>(m_intervalX) + static_cast<float>(m_markerWidth);
    const float stepY = static_cast<float>(m_intervalY) + static_cast<float>(m_markerHeight);
    // With 5 columns, slot 7 is column 2 of row 1. For an origin of 100, a gap of 4 and a marker
    // 20 wide, its x is 100 + 2 * 24 = 148.
    at.x = m_x + static_cast<float>(slot % m_columns) * stepX;
    at.y = m_y + static_cast<float>(slot / m_columns) * stepY;
    return at;
}

void gcErrorPanel::AddMarker()
{
    auto marker = std::make_unique<G_ANIMATION>(m_marker);
    // The number of markers already shown is the index of the next slot, so this must be read
    // before the new one is added.
    const KS_VECTOR2 at = MarkerPosition(static_cast<int32_t>(m_markers.size()));
    if (marker->transform)
        marker->transform->position = KS_VECTOR3{at.x, at.y, 0.0f};
    marker->Play();
    m_markers.push_back(std::move(marker));
}

void gcErrorPanel::OnCellsClosed(const std::vector<gcElement*>* cells)
{
    if (!cells)
        return;
    for (const gcElement* cell : *cells) {
        // Cells opened with the right tool never cost an error, and the count does not go below
        // zero.
        if (!cell || cell->openedRight || m_count <= 0)
            continue;
        // Waiting timers are newer than any marker shown, so they go first. With 2 markers and 1
        // timer, closing two wrong cells deletes the timer, then the second marker, and the count
        // falls from 3 to 1.
        if (!m_pending.empty()) {
            delete m_pending.back();
            m_pending.pop_back();
        } else if (!m_markers.empty()) {
            m_markers.pop_back();
        }
        // The count drops even if there was neither timer nor marker, as can happen after
        // SetCount.
        --m_count;
    }
}

void gcErrorPanel::Update()
{
    if (m_hasBackground)
        (void)m_background.Update();
    // Markers are updated before the queue runs, so one added in this pass gets its first update
    // in the next.
    for (auto& marker : m_markers)
        (void)marker->Update();
    (void)RunBotQueue(m_pending);
}

void gcErrorPanel::Draw()
{
    if (!m_visible)
        return;
    if (m_hasBackground)
        m_background.Draw();
    DrawFreeSlots();
    for (auto& marker : m_markers)
        marker->Draw();
    // With 10 slots and 3 allowed, locks go on slots 9 down to 3. The test against 0 ends the loop
    // when the allowance is negative.
    for (int32_t slot = SlotCount() - 1; slot >= m_allowed && slot >= 0; --slot) {
        const KS_VECTOR2 at = MarkerPosition(slot);
        m_lock.DrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
    }
}

// The errors still left: every allowed slot that no marker fills yet (one still on its way
// counts as left until it shows up).
void gcErrorPanel::DrawFreeSlots()
{
    if (!m_hasFreeSlot)
        return;
    // The smaller limit keeps free slots inside the grid when more errors are allowed than it has
    // slots. With 1 marker and 3 allowed, slots 1 and 2 are drawn.
    const int32_t end = std::min(m_allowed, SlotCount());
    for (int32_t slot = static_cast<int32_t>(m_markers.size()); slot < end; ++slot) {
        const KS_VECTOR2 at = MarkerPosition(slot);
        m_freeSlot.DrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
    }
}

void gcErrorPanel::Clear()
{
    // Only the markers and timers go; the count and the allowance keep their values and have their
    // own setters.
    m_markers.clear();
    DeleteBotQueue(m_pending);
}

void gcErrorPanel::OnCommand(const std::deque<std::string>& tokens)
{
    // Visibility affects drawing alone: a hidden panel still counts errors and runs its timers.
    if (!tokens.empty() && tokens[0] == "is_visible")
        m_visible = StringToBool(tokens.size() > 1 ? tokens[1] : std::string());
}

void gcErrorPanel::BindTextures()
{
    m_marker.BindTexture();
    if (m_hasBackground)
        m_background.BindTexture();
    m_lock.BindTexture();
    if (m_hasFreeSlot)
        m_freeSlot.BindTexture();
    for (auto& marker : m_markers)
        marker->BindTexture();
    // Until this has run the sizes are 0 and only the interval separates the slots. Markers
    // already placed keep their positions, as these are worked out once, when a marker is added.
    m_markerWidth = TruncateToInt32(m_marker.Width());
    m_markerHeight = TruncateToInt32(m_marker.Height());
}

void gcErrorPanel::UnbindTextures()
{
    m_marker.UnbindTexture();
    m_background.UnbindTexture();
    m_lock.UnbindTexture();
    m_freeSlot.UnbindTexture();
    for (auto& marker : m_markers)
        marker->UnbindTexture();
}

} // namespace KAV
