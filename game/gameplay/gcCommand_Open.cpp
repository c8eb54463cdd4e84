#include "game/gameplay/gcCommand_Open.h"

#include <algorithm>

#include "engine/core/KCEventDispatcher.h"
#include "game/gameplay/gcElement.h"

namespace KAV {

gcCommand_Open::gcCommand_Open(float delay, const std::vector<gcElement*>& cells, int32_t tool,
                               KCEventDispatcher* dispatcher)
    : KICommandBase("open"), m_cells(cells), m_tool(tool), m_delay(delay), m_dispatcher(dispatcher)
{}

bool gcCommand_Open::Execute()
{
    float next = 0.0f;
    std::vector<gcElement*> refused;
    for (gcElement* cell : m_cells) {
        if (cell && cell->OpenWithDelay(next, m_tool, this, &gcCommand_Open::OnCellOpened))
            next += m_delay;
        else
            refused.push_back(cell);
    }
    for (gcElement* cell : refused) {
        const auto found = std::find(m_cells.begin(), m_cells.end(), cell);
        if (found != m_cells.end())
            m_cells.erase(found);
    }
    return !m_cells.empty();
}

void gcCommand_Open::OnCellOpened(gcCommand_Open* command, gcElement* cell, bool openedRight)
{
    if (command)
        command->CellOpened(cell, openedRight);
}

void gcCommand_Open::CellOpened(gcElement* cell, bool openedRight)
{
    if (!openedRight)
        m_allRight = false;
    if (m_dispatcher)
        m_dispatcher->DispatchCell(openedRight ? kEventCellRight : kEventCellWrong, cell);
    ++m_reported;
    if (m_reported != m_cells.size() || !m_dispatcher)
        return;
    // A listener of the move's end may undo this very move (a tutorial takes a wrong move
    // back at once), which destroys it: the event carries a copy of the cells, and nothing
    // of the move is touched after it.
    const std::vector<gcElement*> cells = m_cells;
    m_dispatcher->DispatchCells(m_allRight ? kEventMoveRight : kEventMoveWrong, &cells);
}

void gcCommand_Open::Undo()
{
    for (gcElement* cell : m_cells)
        if (cell && cell->opened)
            cell->opened = false;
    if (m_dispatcher) {
        const std::vector<gcElement*> cells = m_cells;
        m_dispatcher->DispatchCells(kEventCellsClosed, &cells);
    }
}

bool gcCommand_Open::IsComplete()
{
    return m_reported == m_cells.size();
}

} // namespace KAV
