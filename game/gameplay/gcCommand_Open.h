#pragma once
// One undoable opening of cells: a player's released selection, a scripted fill or a hint.
// The cells open one after another at the move's delay; each reports back, and the move turns
// the reports into the cell events: 18 (right tool) or 19 (wrong tool) per cell, then 20 (all
// right) or 21 (some wrong) once the last has opened. Undo closes the cells and sends 22.

#include <cstdint>
#include <vector>

#include "engine/core/KICommandBase.h"

namespace KAV {

class KCEventDispatcher;
class gcElement;

class gcCommand_Open : public KICommandBase {
public:
    static constexpr int32_t kEventCellRight = 18;
    static constexpr int32_t kEventCellWrong = 19;
    static constexpr int32_t kEventMoveRight = 20;
    static constexpr int32_t kEventMoveWrong = 21;
    static constexpr int32_t kEventCellsClosed = 22;

    // The dispatcher may be null (the events go nowhere).
    gcCommand_Open(float delay, const std::vector<gcElement*>& cells, int32_t tool,
                   KCEventDispatcher* dispatcher);

    // Asks every cell to open, the accepted ones at 0, d, 2d... seconds; the refused ones
    // leave the move. False when no cell accepted.
    [[nodiscard]] bool Execute() override;
    void Undo() override;
    [[nodiscard]] bool IsComplete() override;

    [[nodiscard]] const std::vector<gcElement*>& Cells() const { return m_cells; }
    [[nodiscard]] int32_t Tool() const { return m_tool; }
    [[nodiscard]] bool AllRight() const { return m_allRight; }
    [[nodiscard]] uint32_t Reported() const { return m_reported; }

private:
    static void OnCellOpened(gcCommand_Open* command, gcElement* cell, bool openedRight);
    void CellOpened(gcElement* cell, bool openedRight);

    std::vector<gcElement*> m_cells; // not owned
    int32_t m_tool;
    float m_delay;
    bool m_allRight = true;
    uint32_t m_reported = 0;
    KCEventDispatcher* m_dispatcher;
};

} // namespace KAV
