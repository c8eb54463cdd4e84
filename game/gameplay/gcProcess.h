#pragma once
// The board: the cells of the loaded level in four lists, the clue numbers and their two
// views, the player's selection (press, drag along a straight line, release), the undoable
// open moves, the script commands and the two random pickers (bonus cells, hint target).
//
// It announces selection changes through events 12 to 17 and follows the cells through
// events 4, 18, 19 and 22. It joins the dispatcher when constructed, after its clue numbers,
// so that the numbers hear every cell before the board does.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/KCCommandList.h"
#include "engine/core/StringUtils.h"
#include "engine/core/gListener.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "game/gameplay/gcBoardServices.h"
#include "game/gameplay/gcNumbers.h"
#include "game/gameplay/gcNumbersView.h"

namespace KAV {

class gcElement;
class gcLevelLayout;

class gcProcess : public gListener {
public:
    // Keys of the cell lists.
    static constexpr int32_t kListAll = 0;
    static constexpr int32_t kListFilled = 1;
    static constexpr int32_t kListFilledOpened = 2;
    static constexpr int32_t kListSelection = 3;

    // Event ids the board sends and hears.
    static constexpr int32_t kEventLevelStarted = 4;
    static constexpr int32_t kEventSelectionStarting = 12;
    static constexpr int32_t kEventSelectionStarted = 13;
    static constexpr int32_t kEventSelectionExtending = 14;
    static constexpr int32_t kEventSelectionExtended = 15;
    static constexpr int32_t kEventSelectionResetting = 16;
    static constexpr int32_t kEventSelectionReset = 17;

    // Effect kinds of "effect_start".
    static constexpr int32_t kEffectLine = 0;
    static constexpr int32_t kEffectRandom = 1;
    static constexpr int32_t kEffectCell = 2;

    using Cells = std::vector<gcElement*>;

    // The layout is the gameplay's record and outlives the board.
    gcProcess(gcLevelLayout* layout, const gcBoardServices& services);
    virtual ~gcProcess();
    gcProcess(const gcProcess&) = delete;
    gcProcess& operator=(const gcProcess&) = delete;

    // --- level -----------------------------------------------------------------------------
    // Reads the numbers file, the cells, picks the bonus cells and builds the clue numbers.
    // False, leaving no cells behind, when the numbers or the cells cannot be read or the
    // level's animations cannot play.
    [[nodiscard]] bool Load(const pugi::xml_node& elements);
    [[nodiscard]] bool LoadNumbers();
    // Creates the cells; false when the node is missing or does not hold exactly columns by
    // rows cells.
    [[nodiscard]] bool ReadCells(const pugi::xml_node& elements);
    // Deletes the cells, the groups, the effects and the moves.
    void ClearLevel();
    void Show();
    void Hide();
    void Update();
    void Draw();
    // Counts the levels cleared so far: whoever keeps a cell across frames can tell that it
    // has been deleted since.
    [[nodiscard]] uint32_t LevelSerial() const { return m_levelSerial; }

    // --- cells and pointer -----------------------------------------------------------------
    [[nodiscard]] gcElement* CellAt(int32_t column, int32_t row) const;
    [[nodiscard]] gcElement* CellAt(const KS_INT_PAIR& position) const;
    // The cell under a screen point, found from the cell origin without the block gaps.
    [[nodiscard]] gcElement* CellUnder(float x, float y) const;
    // The straight line from one cell towards another, the target first moved onto the
    // start's row or column (the row on a tie).
    [[nodiscard]] Cells CellsOnLine(const gcElement* from, const gcElement* to) const;
    // The unit step of that line and the target moved onto it.
    static void LineStep(const KS_INT_PAIR& from, KS_INT_PAIR& to, KS_INT_PAIR& step);
    // Opened filled cells over filled cells; 1 for a picture without filled cells.
    [[nodiscard]] float GetProgress() const;
    // The pointer position of the input state: start or extend the selection there.
    bool PressAt(int32_t tool);
    bool DragTo(int32_t tool);

    // --- selection -------------------------------------------------------------------------
    bool StartSelection(int32_t tool, const KS_INT_PAIR& position, bool forced);
    bool ExtendSelection(int32_t tool, const KS_INT_PAIR& position, bool forced);
    bool ResetSelection(bool silent);
    bool CommitSelection(int32_t tool, bool forced);
    // A one-cell move with the square and no delay (the hint's landing).
    bool OpenCellAsFilled(const KS_INT_PAIR& position);
    [[nodiscard]] bool IsSelecting() const { return m_selecting; }
    // A scripted drag is still on its way, or a move is still opening its cells.
    [[nodiscard]] bool IsMoveUnderway() const;
    [[nodiscard]] int32_t CurrentTool() const { return m_tool; }

    // --- commands and pickers --------------------------------------------------------------
    // One "process" command, split at "::", verb first.
    void OnCommand(const std::vector<std::string>& tokens);
    void StartEffect(const std::vector<std::string>& tokens);
    void CreateEffectBot(int32_t kind, const std::string& setName, const Cells& cells,
                         const std::vector<float>& numbers, const std::string& animationName);
    void SetBlocked(bool flag, const std::string& animationName);
    void BlockCells(bool flag, const std::vector<KS_INT_PAIR>& positions,
                    const std::string& animationName);
    void PickBonusCells();
    // Takes the newest complete move back. A move undone from inside its own report (a
    // tutorial takes a wrong move back on hearing of it) is kept alive until the board's
    // update or the event delivery that runs it is over.
    void UndoNewestMove();
    // A closed, unblocked filled cell that no move is opening, or null.
    [[nodiscard]] gcElement* PickHintCell();
    [[nodiscard]] static int32_t EffectKindFromName(const std::string& name);
    [[nodiscard]] const Cells& CellSetFromName(const std::string& name) const;

    // --- access ----------------------------------------------------------------------------
    [[nodiscard]] const Cells& List(int32_t key) const;
    [[nodiscard]] gcNumbers& Numbers() { return m_numbers; }
    [[nodiscard]] gcNumbersView& RowView() { return m_rowView; }
    [[nodiscard]] gcNumbersView& ColumnView() { return m_columnView; }
    [[nodiscard]] KCCommandList& Commands() { return *m_commands; }
    [[nodiscard]] KC_BOT_LIST& Effects() { return m_effects; }
    [[nodiscard]] gcLevelLayout* Layout() const { return m_layout; }
    [[nodiscard]] KCEventDispatcher* Dispatcher() const { return m_services.dispatcher; }
    [[nodiscard]] uint32_t HintGenerator() const { return m_hintGenerator; }

private:
    void OnLevelStarted();
    void OnCellOpened(gcElement* cell);
    void OnCellsClosed(const std::vector<gcElement*>* cells);

    void DispatchWithTool(int32_t id, gcElement* cell, int32_t tool) const;
    void DispatchPlain(int32_t id) const;
    [[nodiscard]] Cells CellsAt(const std::vector<KS_INT_PAIR>& positions) const;
    void AddCellEffect(const Cells& cells, const std::string& animationName);
    void DeleteCells();
    void DrawCells();
    void DrawSelection();

    int32_t m_tool;
    std::map<int32_t, Cells> m_lists;
    gcNumbers m_numbers;
    gcNumbersView m_rowView;
    gcNumbersView m_columnView;
    // Held apart so that a level cleared while a move reports (from inside a cell event)
    // can retire the list whose move is still running, rather than destroy it under it.
    std::unique_ptr<KCCommandList> m_commands;
    gcLevelLayout* m_layout; // not owned
    KC_BOT_LIST m_effects;
    bool m_selecting = false;

    gcBoardServices m_services;
    // Never seeded, so the bonus cells repeat from run to run for the same levels.
    std::minstd_rand m_bonusRandom;
    uint32_t m_hintGenerator = 0; // kept across hints and levels
    uint32_t m_levelSerial = 0;
    // Cells of a level cleared while the board was updating them: deleted when it is done.
    std::vector<std::unique_ptr<gcElement>> m_retiredCells;
    std::vector<std::unique_ptr<KCCommandList>> m_retiredCommands;
    std::vector<std::unique_ptr<KICommandBase>> m_undoneMoves;
    int m_updateDepth = 0;
};

} // namespace KAV
