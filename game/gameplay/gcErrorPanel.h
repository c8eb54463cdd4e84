#pragma once
// The error read-out of the puzzle screen: one marker per error of the level in a grid of
// slots, each showing up "ping" seconds after its wrong cell (and after the marker before
// it), an empty slot for each error still left (the optional "sprite_free") and a lock in
// every slot beyond the errors the level allows. Undoing a wrong cell takes its marker back,
// or the one still waiting.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/gListener.h"
#include "engine/scene/BotQueue.h"
#include "engine/scene/G_ANIMATION.h"

namespace KAV {

class KCEventDispatcher;
class gcElement;

class gcErrorPanel : public gListener {
public:
    static constexpr int32_t kEventCellWrong = 19;
    static constexpr int32_t kEventCellsClosed = 22;

    explicit gcErrorPanel(KCEventDispatcher* dispatcher);
    ~gcErrorPanel();
    gcErrorPanel(const gcErrorPanel&) = delete;
    gcErrorPanel& operator=(const gcErrorPanel&) = delete;

    // The "error_panel" element. False when it or a required part is missing (what was read
    // before stays), or when the slot grid has no slot.
    [[nodiscard]] bool Load(const pugi::xml_node& element);
    void OnWrongCell(gcElement* cell);
    void OnCellsClosed(const std::vector<gcElement*>* cells);
    void AddMarker();
    void Update();
    void Draw();
    void Clear();
    void OnCommand(const std::deque<std::string>& tokens);
    void BindTextures();
    void UnbindTextures();

    [[nodiscard]] KS_VECTOR2 MarkerPosition(int32_t slot) const;
    void SetAllowed(int32_t allowed) { m_allowed = allowed; }
    void SetCount(int32_t count) { m_count = count < 0 ? 0 : count; }
    [[nodiscard]] int32_t Allowed() const { return m_allowed; }
    [[nodiscard]] int32_t Count() const { return m_count; }
    [[nodiscard]] int32_t SlotCount() const { return m_columns * m_rows; }
    [[nodiscard]] size_t MarkerCount() const { return m_markers.size(); }
    [[nodiscard]] size_t PendingCount() const { return m_pending.size(); }
    [[nodiscard]] bool IsVisible() const { return m_visible; }
    [[nodiscard]] float Ping() const { return m_ping; }
    [[nodiscard]] const std::vector<std::unique_ptr<G_ANIMATION>>& Markers() const
    {
        return m_markers;
    }
    [[nodiscard]] G_ANIMATION& Lock() { return m_lock; }

private:
    static void OnPingDone(intptr_t panel);
    void DrawFreeSlots();

    KCEventDispatcher* m_dispatcher; // not owned
    float m_x = 0.0f;
    float m_y = 0.0f;
    int32_t m_allowed = 0;
    int32_t m_count = 0;
    float m_ping = 0.0f;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    int32_t m_intervalX = 0;
    int32_t m_intervalY = 0;
    int32_t m_markerWidth = 0;
    int32_t m_markerHeight = 0;
    G_ANIMATION m_marker;
    G_ANIMATION m_background;
    bool m_hasBackground = false;
    G_ANIMATION m_lock;
    G_ANIMATION m_freeSlot;
    bool m_hasFreeSlot = false;
    std::vector<std::unique_ptr<G_ANIMATION>> m_markers;
    BotQueue m_pending;
    bool m_visible = true;
};

} // namespace KAV
