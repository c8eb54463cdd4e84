/*
 * BoardFixture lets a test draw a level as text, play on it and read back what happened. Load
 * turns the picture into XML with LevelXml, gives the settings to the layout and the elements to
 * the board; Drag then makes a selection, and Step or Settle lets time pass. Events sent through
 * the dispatcher end up as lines in recorder.log, in order of arrival. A level must be loaded
 * before cells are touched, and tools and cells are addressed by type and by column and row.
 */
#pragma once
// Test support for the board: the engine on the null platform, a repository over a temporary
// folder holding a numbers file, a dispatcher, a layout and a board, and a listener added
// after the board that writes down the events it hears.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelLayout.h"
#include "game/gameplay/gcProcess.h"
#include "tests/support/NullEngine.h"
#include "tests/support/TempRoot.h"

namespace KAV::testing {

// Written to data/numbers.xml by SetUp, before the group is mounted and the board is built.
inline constexpr const char* kNumbersXml = R"(<numbers>
  <numbersLeft font="none" font_color="FF262B3D" font_cross="FFB5AFA3" interval="24"
               shift_first="14 0"><ANIMATION frames="2" fps="10"/></numbersLeft>
  <numbersUp font="none" font_color="FF262B3D" font_cross="FFB5AFA3" interval="24"
             shift_first="0 14"><ANIMATION frames="2" fps="10"/></numbersUp>
</numbers>)";

// Writes down "id (column,row) tool" for the cell events it hears.
class EventRecorder : public gListener {
public:
    // Sorts the ids by what their events carry: a cell with a tool, nothing, one cell, or a list
    // of cells. The closure bound to an id must match those arguments. A new id needs a place in
    // one of these lists and its own case in the matching Bind method, because the last branch
    // there takes whatever is left and would log it under the wrong number.
    EventRecorder()
    {
        for (int32_t id : {12, 13, 14, 15})
            Bind(id);
        for (int32_t id : {16, 17, 23, 24})
            BindPlain(id);
        for (int32_t id : {18, 19})
            BindCell(id);
        for (int32_t id : {20, 21, 22})
            BindCells(id);
    }

    // Lines look like "16" for a plain event, "18 (2,0)" for one cell and "20 (0,0) (1,0)" for a
    // list.
    std::vector<std::string> log;

private:
    // A null cell is written as "(none)", so an event without a cell can be logged and compared
    // too.
    static std::string At(const gcElement* cell)
    {
        return cell ? "(" + std::to_string(cell->column) + "," + std::to_string(cell->row) + ")"
                    : "(none)";
    }
    // The handler is not told which event called it. The id is therefore a template argument, and
    // each event gets an instance of its own that knows its number.
    template <int32_t Id>
    void OnTyped(gcElement* cell, GEElement::Type tool)
    {
        log.push_back(std::to_string(Id) + " " + At(cell) + " " + std::to_string(tool));
    }
    template <int32_t Id>
    void OnPlain()
    {
        log.push_back(std::to_string(Id));
    }
    template <int32_t Id>
    void OnCell(gcElement* cell)
    {
        log.push_back(std::to_string(Id) + " " + At(cell));
    }
    template <int32_t Id>
    void OnCells(const std::vector<gcElement*>* cells)
    {
        // An empty list logs the id alone. The pointer itself must not be null.
        std::string line = std::to_string(Id);
        for (const gcElement* cell : *cells)
            line += " " + At(cell);
        log.push_back(line);
    }
    void Bind(int32_t id)
    {
        // A template argument must be known at compile time, so the id from the loop has to be
        // matched case by case.
        switch (id) {
        case 12:
            SetHandler(id, CellWithTypeClosure::Bind<&EventRecorder::OnTyped<12>>(this));
            break;
        case 13:
            SetHandler(id, CellWithTypeClosure::Bind<&EventRecorder::OnTyped<13>>(this));
            break;
        case 14:
            SetHandler(id, CellWithTypeClosure::Bind<&EventRecorder::OnTyped<14>>(this));
            break;
        default:
            SetHandler(id, CellWithTypeClosure::Bind<&EventRecorder::OnTyped<15>>(this));
            break;
        }
    }
    void BindPlain(int32_t id)
    {
        switch (id) {
        case 16:
            SetHandler(id, EventClosure::Bind<&EventRecorder::OnPlain<16>>(this));
            break;
        case 17:
            SetHandler(id, EventClosure::Bind<&EventRecorder::OnPlain<17>>(this));
            break;
        case 23:
            SetHandler(id, EventClosure::Bind<&EventRecorder::OnPlain<23>>(this));
            break;
        default:
            SetHandler(id, EventClosure::Bind<&EventRecorder::OnPlain<24>>(this));
            break;
        }
    }
    void BindCell(int32_t id)
    {
        if (id == 18)
            SetHandler(id, CellClosure::Bind<&EventRecorder::OnCell<18>>(this));
        else
            SetHandler(id, CellClosure::Bind<&EventRecorder::OnCell<19>>(this));
    }
    void BindCells(int32_t id)
    {
        switch (id) {
        case 20:
            SetHandler(id, CellsClosure::Bind<&EventRecorder::OnCells<20>>(this));
            break;
        case 21:
            SetHandler(id, CellsClosure::Bind<&EventRecorder::OnCells<21>>(this));
            break;
        default:
            SetHandler(id, CellsClosure::Bind<&EventRecorder::OnCells<22>>(this));
            break;
        }
    }
};

// The text of a level file: one string per row, '#' filled, '.' empty, any digit that type.
inline std::string LevelXml(const std::vector<std::string>& picture, const std::string& block,
                            const std::string& shift, const std::string& cellSize = "20 20",
                            unsigned bonuses = 0, const std::string& position = "512 384")
{
    // The width comes from the first row, so all rows must be equally long. The picture {"#.",
    // ".3"} gives grid="2 2" and the types 100, 101, 101, 3.
    std::ostringstream text;
    const size_t columns = picture.empty() ? 0 : picture.front().size();
    text << "<level><settings elSize=\"" << cellSize << "\" grid=\"" << columns << ' '
         << picture.size() << "\" block=\"" << block << "\" shiftBlock=\"" << shift
         << "\" position=\"" << position << "\" bonuses=\"" << bonuses << "\">"
         << "<block/><selection_yes/><selection_no/></settings><gElements>";
    // The elements form one flat list, row after row from the top. Only the grid attribute tells
    // where a row ends.
    for (const std::string& row : picture)
        for (char c : row)
            text << "<e type=\"" << (c == '#' ? 100 : c == '.' ? 101 : c - '0') << "\"/>";
    text << "</gElements></level>";
    return text.str();
}

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        // The file has to exist before the repository is opened on the folder and the group is
        // loaded from it.
        root.Write("data/numbers.xml", kNumbersXml);
        engine.UseRepositoryAt(root.Path());
        ASSERT_EQ(g_resources->LoadGroup("data"), kGroupMounted);
        // Group and file name are separated by a space. The group is the one mounted just above.
        files.SetText("numbers", "data numbers.xml");
        layout.settings.SetFloat("open_delay", 0.1f);
        // The board is given the addresses of the layout, the dispatcher and the file table, so
        // these have to outlive it.
        board = std::make_unique<gcProcess>(&layout, gcBoardServices{&dispatcher, nullptr, &files});
        dispatcher.AddListener(&recorder);
    }
    void TearDown() override
    {
        // The recorder is destroyed before the dispatcher, so it is taken off the list first and
        // no pointer to it remains there.
        dispatcher.RemoveListener(&recorder);
        // Destroys the board while the engine and everything it was given are still alive.
        board.reset();
    }

    // Loads the picture as a level; false when the board refuses it.
    bool Load(const std::vector<std::string>& picture, const std::string& block = "5 5",
              const std::string& shift = "-2 -2", unsigned bonuses = 0)
    {
        return LoadXml(LevelXml(picture, block, shift, "20 20", bonuses));
    }
    bool LoadXml(const std::string& xml)
    {
        document.load_string(xml.c_str());
        const pugi::xml_node level = document.document_element();
        // The settings go first because the board was built on this layout. If they are refused,
        // the elements are not tried at all.
        return layout.Load(level.child("settings")) && board->Load(level.child("gElements"));
    }

    // One board update of dt seconds.
    void Step(float dt = 0.0f)
    {
        // Update takes no argument; the frame time travels through this global and keeps its value
        // after the call. The default of 0 runs an update in which no time passes.
        g_frameDelta = dt;
        board->Update();
    }
    void Steps(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            Step(dt);
    }
    gcElement* Cell(int column, int row) const { return board->CellAt(column, row); }
    // Presses at one cell, drags to another and releases with the tool.
    void Drag(KS_INT_PAIR from, KS_INT_PAIR to, int32_t tool = GEElement::FILLED)
    {
        // Starting and committing must succeed, while the result of extending is deliberately
        // ignored. A failed ASSERT ends only this helper, and the test goes on after it.
        ASSERT_TRUE(board->StartSelection(tool, from, false));
        (void)board->ExtendSelection(tool, to, false);
        ASSERT_TRUE(board->CommitSelection(tool, false));
    }
    // Runs board updates until no cell is waiting to open (at most the given count).
    void Settle(int updates = 100, float dt = 0.1f)
    {
        // Looks before it steps, so a board with nothing waiting gets no update. The defaults
        // allow 100 updates of 0.1 seconds, 10 seconds of game time. Running out of updates is not
        // reported, so a test that depends on the cells being open should check them.
        for (int i = 0; i < updates; ++i) {
            bool waiting = false;
            for (const gcElement* cell : board->List(gcProcess::kListAll))
                waiting = waiting || cell->HasPendingOpen();
            if (!waiting)
                return;
            Step(dt);
        }
    }

    // Members are destroyed in reverse order, so the engine, declared first, goes last, after
    // everything that may use it.
    NullEngine engine;
    TempRoot root;
    KCEventDispatcher dispatcher;
    KCPropertyMap files;
    gcLevelLayout layout;
    std::unique_ptr<gcProcess> board;
    EventRecorder recorder;
    pugi::xml_document document;
};

} // namespace KAV::testing
