/*
 * Flies the hint marker from its resting point to a cell chosen by the board and opens that cell
 * on arrival. Start picks the cell, blocks input and queues a flight. Update moves it on, and its
 * end calls Arrive, which opens the cell and then tells the handler and the listeners. The board's
 * level serial ties a flight to its level, so a changed level ends it. Listeners may clear the
 * level or start another hint in the middle of Update, which is why flights are kept in separate
 * lists there.
 */
#include "game/gameplay/gcHintFlight.h"

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/StringUtils.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/KC_BOT_MOVE_CUBEBEZIER.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelLayout.h"
#include "game/gameplay/gcProcess.h"

namespace KAV {

namespace {

// Places where new particles are born, keeping the size of a rectangular area.
void MoveEmitter(G_PARTICLES& particles, float x, float y)
{
    KS_PARTICLE_AREA& area = particles.System().area;
    // An x1 of zero means there is no rectangle to carry along. Otherwise the far corner moves by
    // the same distance and must do so before x0 changes: from 10..30 to x = 100 gives 100..120.
    if (area.x1 != 0.0f) {
        area.x1 += x - area.x0;
        area.y1 += y - area.y0;
    }
    area.x0 = x;
    area.y0 = y;
}

} // namespace

gcHintFlight::gcHintFlight(gcLevelLayout* layout, gcProcess* board, KCEventDispatcher* dispatcher)
    : m_layout(layout), m_board(board), m_dispatcher(dispatcher)
{}

gcHintFlight::~gcHintFlight() = default;

// Looked up afresh each time instead of being stored, so a layout that replaces its animations
// leaves no stale pointer here.
G_ANIMATION* gcHintFlight::Marker() const
{
    return m_layout ? m_layout->FindAnimation("hint") : nullptr;
}

void gcHintFlight::Load(const pugi::xml_node& node)
{
    if (node) {
        m_deflection1 = AsciiToInt(node.attribute("deflection1").value());
        m_deflection2 = AsciiToInt(node.attribute("deflection2").value());
        m_speed = AsciiToFloat(node.attribute("speed").value());
        if (const pugi::xml_node finish = node.child("particles_finish"))
            (void)m_finish.Load(finish);
        if (const pugi::xml_node follow = node.child("particles_follow"))
            (void)m_follow.Load(follow);
    }
    if (G_ANIMATION* marker = Marker())
        marker->SetColor(kMarkerHidden);
}

bool gcHintFlight::IsInputBlocked() const
{
    // The block counts only for the level it began in. A new level is free at once, even before
    // Update notices the change and clears the flight.
    return m_inputBlocked && m_board && m_board->LevelSerial() == m_levelSerial;
}

bool gcHintFlight::Start()
{
    G_ANIMATION* marker = Marker();
    if (!m_board || !marker || !marker->transform)
        return false;
    gcElement* cell = m_board->PickHintCell();
    if (!cell)
        return false;
    // The cell is read before the event: a listener may clear or restart the level, and
    // then the cell and the marker belong to a board that is gone.
    const KS_VECTOR3 end{cell->transform.position.x, cell->transform.position.y, 0.0f};
    const uint32_t serial = m_board->LevelSerial();
    if (m_dispatcher)
        m_dispatcher->Dispatch(kEventHintStarted);
    if (m_board->LevelSerial() != serial)
        return false;
    // Fetched again because a listener may have changed the layout's animations.
    marker = Marker();
    if (!marker || !marker->transform)
        return false;
    m_inputBlocked = true;
    m_levelSerial = serial;
    // The marker starts where the effects file put it, every time.
    if (!m_startPointTaken) {
        // Taken only once, since the flight moves this very transform. Read again later, it would
        // give the last landing place.
        m_startPoint = marker->transform->position;
        m_startPointTaken = true;
    }
    marker->SetColor(kMarkerShown);
    marker->transform->position = KS_VECTOR3{m_startPoint.x, m_startPoint.y, 0.0f};

    const KS_VECTOR3 start = marker->transform->position;
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // The control points lie about one and two thirds along the straight line, shifted in y. From
    // (0, 0) to (300, 100) with a first deflection of 40, the first is (99, 73).
    const KS_VECTOR3 control1{start.x + dx * 0.33f,
                              start.y + dy * 0.33f + static_cast<float>(m_deflection1), 0.0f};
    const KS_VECTOR3 control2{start.x + dx * 0.66f,
                              start.y + dy * 0.66f + static_cast<float>(m_deflection2), 0.0f};
    auto flight = std::make_unique<Flight>();
    flight->Add(cell, reinterpret_cast<intptr_t>(this), &gcHintFlight::OnArrived);
    flight->Back().Add(new KC_BOT_MOVE_CUBEBEZIER(marker->transform, control1, control2, end, 0.0f,
                                                  m_speed, 0.0f));
    m_flights.push_back(std::move(flight));

    // The trail's emitter waits far off at -500 until Draw puts it on the marker, so no particles
    // appear at the place of the previous flight.
    MoveEmitter(m_follow, -500.0f, -500.0f);
    m_follow.System().emitting = true;
    m_follow.System().emissionTimeLeft = 0.0f;
    marker->Play();
    return true;
}

void gcHintFlight::OnArrived(intptr_t flight, gcElement* cell)
{
    reinterpret_cast<gcHintFlight*>(flight)->Arrive(cell);
}

void gcHintFlight::Arrive(gcElement* cell)
{
    m_inputBlocked = false;
    G_ANIMATION* marker = Marker();
    if (marker && marker->transform)
        MoveEmitter(m_finish, marker->transform->position.x, marker->transform->position.y);
    m_finish.System().emitting = true;
    m_finish.System().emissionTimeLeft = kFinishEmission;
    m_follow.System().emitting = false;
    if (marker)
        marker->SetColor(kMarkerHidden);
    // The cell is opened before the handler and the event, so both find the board already changed.
    if (m_board && cell)
        (void)m_board->OpenCellAsFilled(KS_INT_PAIR{cell->column, cell->row});
    if (m_landed)
        m_landed(cell);
    if (m_dispatcher)
        m_dispatcher->Dispatch(kEventHintLanded, true);
    if (m_board)
        (void)m_board->ResetSelection(true);
}

void gcHintFlight::Clear()
{
    // During Update the running flights sit in its local list, which clearing m_flights would not
    // reach. The flag tells Update to drop them.
    if (m_updating)
        m_clearedWhileUpdating = true;
    else
        m_flights.clear();
    m_inputBlocked = false;
    m_follow.System().emitting = false;
    if (G_ANIMATION* marker = Marker())
        marker->SetColor(kMarkerHidden);
}

void gcHintFlight::Update()
{
    // The board's level changed under a flight: its target cell is gone.
    if (!m_flights.empty() && m_board && m_board->LevelSerial() != m_levelSerial)
        Clear();
    m_updating = true;
    m_clearedWhileUpdating = false;
    // The list is moved out first, so a landing that starts a new hint can add to m_flights
    // without disturbing the loop.
    std::vector<std::unique_ptr<Flight>> running = std::move(m_flights);
    m_flights.clear();
    std::vector<std::unique_ptr<Flight>> kept;
    for (auto& flight : running) {
        if (m_clearedWhileUpdating)
            break;
        // A flight that reports true has finished and is not kept.
        if (!flight->Update())
            kept.push_back(std::move(flight));
    }
    m_updating = false;
    if (m_clearedWhileUpdating) {
        // Flights started during this same pass are dropped as well.
        m_flights.clear();
    } else {
        // Flights started by a landing's listeners come after those already flying.
        for (auto& flight : m_flights)
            kept.push_back(std::move(flight));
        m_flights = std::move(kept);
    }
    // The particles go on without a flight, so the sparkles of a landing can run out.
    m_finish.System().Update();
    m_follow.System().Update();
    if (G_ANIMATION* marker = Marker())
        marker->Update();
}

void gcHintFlight::Draw()
{
    G_ANIMATION* marker = Marker();
    // The particles depend on the marker too: unless it is playing, neither system is drawn.
    if (!marker || !marker->playing)
        return;
    marker->Draw();
    m_finish.System().Draw();
    if (marker->transform)
        MoveEmitter(m_follow, marker->transform->position.x, marker->transform->position.y);
    m_follow.System().Draw();
}

void gcHintFlight::BindTextures()
{
    m_finish.BindTexture();
    m_follow.BindTexture();
}

void gcHintFlight::UnbindTextures()
{
    m_finish.UnbindTexture();
    m_follow.UnbindTexture();
}

} // namespace KAV
