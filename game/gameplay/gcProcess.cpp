/*
 * Owns the cells of the loaded level and carries them through loading, selection, opening and
 * drawing. Loading fills the full cell list row by row; the filled, opened and selected lists
 * point into it. A press starts a selection, a drag rebuilds it as a straight line from its first
 * cell, and committing it pushes an undoable open move, whose cell events come back to the
 * handlers at the end and feed the progress. A report may clear the level or undo a move while
 * that object is still running, so objects in use are parked and destroyed later, in Update.
 */
#include "game/gameplay/gcProcess.h"

#include <algorithm>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontText.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcBot_ElementsFill.h"
#include "game/gameplay/gcCommand_Open.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelLayout.h"

namespace KAV {

namespace {

constexpr const char* kNumbersEntry = "numbers";
constexpr const char* kNumbersErrorName = "gameplay.numbers";

} // namespace

gcProcess::gcProcess(gcLevelLayout* layout, const gcBoardServices& services)
    : m_tool(GEElement::FILLED), m_numbers(services.dispatcher),
      m_rowView(gcNumbersView::kSideLeft), m_columnView(gcNumbersView::kSideUp),
      m_commands(std::make_unique<KCCommandList>()), m_layout(layout), m_services(services)
{
    // The entries exist from the start, so List finds the real vectors even before a load. They
    // are later emptied but not erased, which keeps references to them valid.
    for (int32_t key : {kListAll, kListFilled, kListFilledOpened, kListSelection})
        m_lists[key];
    SetHandler(kEventLevelStarted, EventClosure::Bind<&gcProcess::OnLevelStarted>(this));
    // Right and wrong openings share one handler, which looks only at whether the cell is filled.
    // A filled cell therefore counts towards the progress whichever of the two events reports it.
    SetHandler(gcCommand_Open::kEventCellRight, CellClosure::Bind<&gcProcess::OnCellOpened>(this));
    SetHandler(gcCommand_Open::kEventCellWrong, CellClosure::Bind<&gcProcess::OnCellOpened>(this));
    SetHandler(gcCommand_Open::kEventCellsClosed,
               CellsClosure::Bind<&gcProcess::OnCellsClosed>(this));
    if (m_services.dispatcher)
        m_services.dispatcher->AddListener(this);
}

gcProcess::~gcProcess()
{
    // Leaving the dispatcher comes first, so that its events no longer reach the handlers while
    // the members are being emptied.
    if (m_services.dispatcher)
        m_services.dispatcher->RemoveListener(this);
    // Effects and moves were built from cell pointers, so they are dropped while the cells still
    // exist.
    m_effects.DeleteAll();
    m_commands->Clear();
    m_numbers.Clear();
    DeleteCells();
}

// --- level -----------------------------------------------------------------------------------

bool gcProcess::Load(const pugi::xml_node& elements)
{
    // A load never adds to the cells of an earlier level.
    if (!List(kListAll).empty())
        ClearLevel();
    // Effects can be present without cells, and then the ClearLevel above was skipped.
    m_effects.DeleteAll();
    // The layout is tested first because LoadNumbers and ReadCells both dereference it without a
    // check of their own.
    if (!m_layout || !LoadNumbers() ||
        !ReadCells(elements)) {
        // This also raises the level serial, so a failed load counts as a cleared level too.
        ClearLevel();
        return false;
    }
    PickBonusCells();
    m_numbers.Build(&m_lists[kListAll], m_layout->columns, m_layout->rows);
    // The views keep pointers to the groups held by m_numbers, so these must be built first.
    // ClearLevel hands the views null again once the groups are gone.
    m_rowView.BuildSprites(&m_numbers.Rows());
    m_columnView.BuildSprites(&m_numbers.Columns());
    return true;
}

bool gcProcess::LoadNumbers()
{
    const KCProperty* entry =
        m_services.gameplayFiles ? m_services.gameplayFiles->Find(kNumbersEntry) : nullptr;
    pugi::xml_document* document =
        entry && g_resources ? g_resources->GetXmlByName(entry->GetText()) : nullptr;
    if (!document)
        FatalLoadError(kNumbersErrorName);
    const pugi::xml_node root = document->document_element();
    const gcLevelLayout& layout = *m_layout;
    // The row view runs down the board and so takes the vertical measures (row height, shiftY, row
    // count); the column view takes the horizontal ones. If the row view fails, the column view is
    // not read at all.
    const bool loaded = m_rowView.Load(root.child("numbersLeft"), layout.shiftY, layout.cellHeight,
                                       layout.rows, layout.blockRows) &&
                        m_columnView.Load(root.child("numbersUp"), layout.shiftX, layout.cellWidth,
                                          layout.columns, layout.blockColumns);
    m_rowView.SetBoardOrigin(layout.boardOriginX, layout.boardOriginY);
    m_columnView.SetBoardOrigin(layout.boardOriginX, layout.boardOriginY);
    // The document is released whether or not the views loaded, and only after the last read
    // through root.
    g_resources->ReleaseXml(document);
    return loaded;
}

bool gcProcess::ReadCells(const pugi::xml_node& elements)
{
    if (!elements)
        return false;
    const gcLevelLayout& layout = *m_layout;
    // The clues and the pointer reach cells by column and row within the grid: a picture
    // of any other size is malformed.
    const auto count = static_cast<int64_t>(
        std::count_if(elements.begin(), elements.end(),
                      [](const pugi::xml_node& n) { return n.type() == pugi::node_element; }));
    // The product is formed in 64 bits, so large layout values cannot overflow it. Only element
    // nodes are counted: a layout of 10 by 15 needs exactly 150 of them, and comments between them
    // do no harm.
    if (count != static_cast<int64_t>(layout.columns) * layout.rows)
        return false;
    const float cellW = static_cast<float>(layout.cellWidth);
    const float cellH = static_cast<float>(layout.cellHeight);
    // Positions are cell centres. With a cell origin of 100 and a width of 20, the first centre is
    // at 110 and its corner, half a cell back, at 100.
    const float firstX = layout.cellOriginX + cellW * 0.5f;
    float x = firstX;
    float y = layout.cellOriginY + cellH * 0.5f;
    int32_t column = 0;
    int32_t row = 0;
    for (const pugi::xml_node& node : elements.children()) {
        if (node.type() != pugi::node_element)
            continue;
        // The constructor takes the row before the column, the reverse of CellAt.
        auto* cell = new gcElement(AsciiToInt(node.attribute("type").value()), row, column);
        cell->width = layout.cellWidth;
        cell->height = layout.cellHeight;
        cell->transform.position = KS_VECTOR3{x, y, 0.0f};
        cell->cornerX = x - cellW * 0.5f;
        cell->cornerY = y - cellH * 0.5f;
        // Appending in document order puts each cell at index column + row * columns, which is
        // what CellAt relies on. Reordering this list would break every lookup by position.
        m_lists[kListAll].push_back(cell);
        if (cell->IsFilled())
            m_lists[kListFilled].push_back(cell);
        ++column;
        // The shift is subtracted, so a negative value widens the gap between blocks. With a width
        // of 20, blocks of 5 and a shift of -4, the centre moves 24 from column 4 to column 5 and
        // 20 elsewhere in the block. A block size of zero means no gaps and must not reach the
        // modulo.
        if (layout.blockColumns != 0 && column % layout.blockColumns == 0)
            x -= static_cast<float>(layout.shiftX);
        x += cellW;
        // Restarting at firstX discards the gaps gathered along the finished row, while y keeps
        // its own from row to row.
        if (column == layout.columns) {
            ++row;
            column = 0;
            x = firstX;
            if (layout.blockRows != 0 && row % layout.blockRows == 0)
                y -= static_cast<float>(layout.shiftY);
            y += cellH;
        }
    }
    return true;
}

void gcProcess::DeleteCells()
{
    for (gcElement* cell : m_lists[kListAll]) {
        // During an update a cell further up the call stack may be the one whose report led here,
        // so ownership moves to the retired list instead of the cell being deleted.
        if (m_updateDepth > 0)
            m_retiredCells.emplace_back(cell);
        else
            delete cell;
    }
    // Emptying the vectors in place matters to Update: its loop holds a reference to the full list
    // and stops when it sees size zero.
    for (auto& [key, cells] : m_lists)
        cells.clear();
}

void gcProcess::ClearLevel()
{
    DeleteCells();
    m_numbers.Clear();
    m_rowView.BuildSprites(nullptr);
    m_columnView.BuildSprites(nullptr);
    m_effects.DeleteAll();
    if (m_updateDepth > 0) {
        m_retiredCommands.push_back(std::move(m_commands));
        // A fresh list is put in place at once, because the other methods use m_commands without a
        // null check.
        m_commands = std::make_unique<KCCommandList>();
    } else {
        m_commands->Clear();
    }
    m_selecting = false;
    ++m_levelSerial;
}

void gcProcess::Show()
{
    // Cells exist only after a load that had a layout, so the layout can be dereferenced inside
    // this loop.
    for (gcElement* cell : m_lists[kListAll])
        cell->AttachSprites(*m_layout);
    m_rowView.ResolveFont(m_services.fonts);
    m_columnView.ResolveFont(m_services.fonts);
}

void gcProcess::Hide()
{
    // Only sprites and texture bindings are dropped here; the cells, their lists, the moves and
    // the selection stay as they are.
    for (gcElement* cell : m_lists[kListAll])
        cell->DetachSprites();
    m_rowView.UnbindTextures();
    m_columnView.UnbindTextures();
}

void gcProcess::UndoNewestMove()
{
    // Ownership of the undone move passes to this function. Null means there was nothing to take
    // back.
    std::unique_ptr<KICommandBase> undone = m_commands->UndoAndTake();
    if (!undone)
        return;
    // If no update or delivery is running, nothing is parked and the move is destroyed on return.
    const bool inUse =
        m_updateDepth > 0 || (m_services.dispatcher && m_services.dispatcher->IsDelivering());
    if (inUse)
        m_undoneMoves.push_back(std::move(undone));
}

void gcProcess::Update()
{
    // Moves undone during an event delivery outside an update are freed here, at the start of the
    // next outermost update, provided that no delivery is still running.
    if (m_updateDepth == 0 && !(m_services.dispatcher && m_services.dispatcher->IsDelivering()))
        m_undoneMoves.clear();
    ++m_updateDepth;
    m_rowView.Update();
    m_columnView.Update();
    m_effects.Update();
    // A cell's report may clear the level: the list is read afresh at every step, and the
    // cells of a cleared level stay alive until this update is over.
    const Cells& cells = m_lists[kListAll];
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i]->Update();
    // Only the outermost update frees the parked objects. A nested one brings the depth from 2 to
    // 1 and leaves them alone, since the outer loop may still be inside one of them.
    if (--m_updateDepth == 0) {
        m_retiredCells.clear();
        m_retiredCommands.clear();
        m_undoneMoves.clear();
    }
}

void gcProcess::Draw()
{
    // Later calls paint over earlier ones: cells at the bottom, then selection marks, clue
    // numbers, their cross-out animations and finally the effects.
    DrawCells();
    DrawSelection();
    if (m_rowView.CanDrawNumbers())
        m_rowView.DrawLeft();
    if (m_columnView.CanDrawNumbers())
        m_columnView.DrawUp();
    m_rowView.DrawAnimations();
    m_columnView.DrawAnimations();
    m_effects.Draw();
}

void gcProcess::DrawCells()
{
    // Three passes over the board, rather than one, keep all crosses above all squares and all
    // playing effects above both, even where neighbouring sprites overlap.
    const Cells& cells = m_lists[kListAll];
    for (gcElement* cell : cells)
        if (cell->opened && cell->type == GEElement::FILLED)
            cell->square.Draw();
    for (gcElement* cell : cells)
        if (cell->opened && cell->type != GEElement::FILLED)
            cell->cross.Draw();
    for (gcElement* cell : cells)
        if (cell->effect.playing)
            cell->effect.Draw();
}

void gcProcess::DrawSelection()
{
    const Cells& selection = m_lists[kListSelection];
    for (gcElement* cell : selection) {
        if (m_tool == GEElement::FILLED)
            cell->selectionYes.Draw();
        else if (m_tool == GEElement::EMPTY)
            cell->selectionNo.Draw();
    }
    KCFontText* font = m_layout ? m_layout->selectionFont.font : nullptr;
    if (selection.size() < 2 || !font)
        return;
    // The layout's hot spot replaces the font's alignment for these labels only; the old value is
    // put back after the loop.
    const int32_t alignment = font->alignment;
    font->color = m_layout->selectionFont.color;
    font->alignment = m_layout->selectionFont.hotSpot;
    for (size_t i = 0; i < selection.size(); ++i) {
        const KS_VECTOR3& centre = selection[i]->transform.position;
        // Labels count from 1 at the cell where the drag began, so the last one shows the length:
        // a drag over four cells reads 1, 2, 3, 4.
        font->Draw(centre.x, centre.y, L"%i", static_cast<int32_t>(i + 1));
    }
    font->alignment = alignment;
}

// --- cells and pointer -----------------------------------------------------------------------

const gcProcess::Cells& gcProcess::List(int32_t key) const
{
    // An unknown key yields this shared empty list. It is static because the function returns a
    // reference.
    static const Cells kNone;
    const auto found = m_lists.find(key);
    return found == m_lists.end() ? kNone : found->second;
}

gcElement* gcProcess::CellAt(int32_t column, int32_t row) const
{
    const Cells& cells = List(kListAll);
    // Column and row are checked separately because a bad column could still give a valid index:
    // on a board 10 wide, column 10 of row 0 would become the first cell of row 1.
    if (cells.empty() || !m_layout || column < 0 || row < 0 || column >= m_layout->columns ||
        row >= m_layout->rows)
        return nullptr;
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * m_layout->columns;
    return index < cells.size() ? cells[index] : nullptr;
}

gcElement* gcProcess::CellAt(const KS_INT_PAIR& position) const
{
    return CellAt(position.first, position.second);
}

gcElement* gcProcess::CellUnder(float x, float y) const
{
    // Sizes below 1 are refused before they are used as divisors.
    if (!m_layout || m_layout->cellWidth < 1 || m_layout->cellHeight < 1)
        return nullptr;
    const int32_t dx = TruncateToInt32(x - m_layout->cellOriginX);
    const int32_t dy = TruncateToInt32(y - m_layout->cellOriginY);
    // Negative distances must be caught before the division, which rounds towards zero: -5 / 20 is
    // 0 and would pick the first column. A distance of 65 with a width of 20 gives column 3.
    if (dx < 0 || dy < 0)
        return nullptr;
    return CellAt(dx / m_layout->cellWidth, dy / m_layout->cellHeight);
}

void gcProcess::LineStep(const KS_INT_PAIR& from, KS_INT_PAIR& to, KS_INT_PAIR& step)
{
    const int32_t dx = to.first - from.first;
    const int32_t dy = to.second - from.second;
    step = KS_INT_PAIR{0, 0};
    if (dx == 0 && dy == 0)
        return;
    // From (2,3) to (7,5) the distances are 5 and 2, so the target becomes (7,3) and the step
    // (1,0). Equal positions leave the target alone with a zero step.
    if (std::abs(dy) > std::abs(dx)) {
        to.first = from.first;
        step.second = dy > 0 ? 1 : -1;
    } else {
        to.second = from.second;
        step.first = dx > 0 ? 1 : -1;
    }
}

gcProcess::Cells gcProcess::CellsOnLine(const gcElement* from, const gcElement* to) const
{
    Cells line;
    if (!from || !to)
        return line;
    const KS_INT_PAIR start{from->column, from->row};
    KS_INT_PAIR target{to->column, to->row};
    KS_INT_PAIR step;
    LineStep(start, target, step);
    KS_INT_PAIR at = start;
    // The walk includes both ends and stops because LineStep has put the target on the start's row
    // or column; an unaligned target would never be met. From (2,3) to (5,4) it collects columns 2
    // to 5 of row 3, and equal ends give one cell.
    while (true) {
        if (gcElement* cell = CellAt(at))
            line.push_back(cell);
        if (at.first == target.first && at.second == target.second)
            break;
        at.first += step.first;
        at.second += step.second;
    }
    return line;
}

float gcProcess::GetProgress() const
{
    const size_t filled = List(kListFilled).size();
    // A picture without filled cells has nothing left to find.
    if (filled == 0)
        return 1.0f;
    // Three opened out of twelve filled cells give 0.25.
    return static_cast<float>(List(kListFilledOpened).size()) / static_cast<float>(filled);
}

bool gcProcess::PressAt(int32_t tool)
{
    if (!g_mousePos)
        return false;
    const gcElement* cell =
        CellUnder(static_cast<float>(g_mousePos[0]), static_cast<float>(g_mousePos[1]));
    return cell && StartSelection(tool, KS_INT_PAIR{cell->column, cell->row}, false);
}

bool gcProcess::DragTo(int32_t tool)
{
    if (!g_mousePos)
        return false;
    const gcElement* cell =
        CellUnder(static_cast<float>(g_mousePos[0]), static_cast<float>(g_mousePos[1]));
    if (cell)
        return ExtendSelection(tool, KS_INT_PAIR{cell->column, cell->row}, false);
    // Off the board, a running selection keeps its last shape, while the single cell marked by
    // mere hovering is removed.
    if (!m_selecting)
        m_lists[kListSelection].clear();
    return false;
}

// --- selection -------------------------------------------------------------------------------

void gcProcess::DispatchWithTool(int32_t id, gcElement* cell, int32_t tool) const
{
    if (m_services.dispatcher)
        m_services.dispatcher->DispatchCellWithType(id, cell, static_cast<GEElement::Type>(tool));
}

void gcProcess::DispatchPlain(int32_t id) const
{
    if (m_services.dispatcher)
        m_services.dispatcher->Dispatch(id);
}

bool gcProcess::StartSelection(int32_t tool, const KS_INT_PAIR& position, bool forced)
{
    gcElement* cell = CellAt(position);
    if (!cell || (cell->blocked && !forced))
        return false;
    m_lists[kListSelection].clear();
    // Listeners hear this with the old selection already emptied but the tool and the selecting
    // flag not yet changed; the second event follows once the new state is complete.
    DispatchWithTool(kEventSelectionStarting, cell, tool);
    m_selecting = true;
    m_tool = tool;
    m_lists[kListSelection].push_back(cell);
    DispatchWithTool(kEventSelectionStarted, cell, tool);
    return true;
}

bool gcProcess::ExtendSelection(int32_t tool, const KS_INT_PAIR& position, bool forced)
{
    Cells& selection = m_lists[kListSelection];
    // A pointer resting on the last selected cell changes nothing, so the events are not repeated.
    if (!selection.empty() && selection.back()->column == position.first &&
        selection.back()->row == position.second)
        return false;
    gcElement* cell = CellAt(position);
    if (!cell || (cell->blocked && !forced))
        return false;
    if (!m_selecting)
        selection.clear();
    // The line is rebuilt from the first cell each time, so dragging back shortens it: with (2,3)
    // to (5,3) selected, moving to (3,3) leaves two cells. Without a press, the result is just the
    // cell under the pointer.
    Cells extended =
        m_selecting && !selection.empty() ? CellsOnLine(selection.front(), cell) : Cells{cell};
    gcElement* last = extended.back();
    DispatchWithTool(kEventSelectionExtending, last, tool);
    m_tool = tool;
    m_lists[kListSelection] = std::move(extended);
    DispatchWithTool(kEventSelectionExtended, last, tool);
    return true;
}

bool gcProcess::ResetSelection(bool silent)
{
    Cells& selection = m_lists[kListSelection];
    if (selection.empty())
        return false;
    // A silent reset skips this block check as well as both events, so it also works on a blocked
    // board.
    if (selection.front()->blocked && !silent)
        return false;
    if (!silent)
        DispatchPlain(kEventSelectionResetting);
    m_lists[kListSelection].clear();
    m_selecting = false;
    if (!silent)
        DispatchPlain(kEventSelectionReset);
    return true;
}

bool gcProcess::CommitSelection(int32_t tool, bool forced)
{
    const Cells& selection = m_lists[kListSelection];
    // A cell marked by hovering cannot be committed, since only a press sets m_selecting.
    if (!m_selecting || selection.empty() || (selection.front()->blocked && !forced))
        return false;
    const float delay = m_layout ? m_layout->OpenDelay() : 0.0f;
    // The cells are copied because the list that selection refers to is emptied next. The
    // selection is closed before the push, so whatever the move reports finds none in progress.
    const Cells cells = selection;
    m_lists[kListSelection].clear();
    m_selecting = false;
    (void)m_commands->Push(
        std::make_unique<gcCommand_Open>(delay, cells, tool, m_services.dispatcher));
    return true;
}

bool gcProcess::IsMoveUnderway() const
{
    // A scripted fill counts even before it has pushed a move; a scripted selection does not. An
    // empty slot is harmless, as dynamic_cast of a null pointer gives null.
    for (size_t i = 0; i < m_effects.GetSlotCount(); ++i)
        if (dynamic_cast<const gcBot_ElementsFill*>(m_effects.At(i)))
            return true;
    const auto& moves = m_commands->GetCommands();
    return std::any_of(moves.begin(), moves.end(),
                       [](const std::unique_ptr<KICommandBase>& move) {
                           return move && !move->IsComplete();
                       });
}

bool gcProcess::OpenCellAsFilled(const KS_INT_PAIR& position)
{
    // The blocked flag is not consulted here, and a selection in progress is left untouched.
    gcElement* cell = CellAt(position);
    if (!cell)
        return false;
    (void)m_commands->Push(std::make_unique<gcCommand_Open>(0.0f, Cells{cell}, GEElement::FILLED,
                                                            m_services.dispatcher));
    return true;
}

// --- handlers --------------------------------------------------------------------------------

void gcProcess::OnLevelStarted()
{
    SetBlocked(false, std::string());
}

void gcProcess::OnCellOpened(gcElement* cell)
{
    if (cell && cell->IsFilled())
        m_lists[kListFilledOpened].push_back(cell);
}

void gcProcess::OnCellsClosed(const std::vector<gcElement*>* cells)
{
    if (!cells)
        return;
    Cells& opened = m_lists[kListFilledOpened];
    for (gcElement* cell : *cells) {
        // Cells that are not in the list, such as empty ones, are passed over, so a closed move
        // may mix both kinds.
        const auto found = std::find(opened.begin(), opened.end(), cell);
        if (found != opened.end())
            opened.erase(found);
    }
}

} // namespace KAV
