#pragma once
// The hint: a closed filled cell chosen by the board's generator, a marker that flies to it
// along a cubic curve trailed by particles, and the cell opened with the square where it
// lands. Board input stays blocked while the marker flies.
//
// The gameplay owns the flight and keeps the hint counters, statistics and trophies; it hears
// the landing through its handler. A level cleared while a marker flies ends the flight: no
// landing is ever reported on a cell of a level that is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/KS_VECTOR.h"
#include "engine/scene/G_EFFECT_T.h"
#include "engine/scene/G_PARTICLES.h"

namespace KAV {

class G_ANIMATION;
class KCEventDispatcher;
class gcElement;
class gcLevelLayout;
class gcProcess;

class gcHintFlight {
public:
    static constexpr int32_t kEventHintStarted = 23;
    static constexpr int32_t kEventHintLanded = 24;
    static constexpr float kFinishEmission = 0.5f; // seconds the landing sparkles
    static constexpr uint32_t kMarkerShown = 0xFFFFFFFF;
    static constexpr uint32_t kMarkerHidden = 0x00FFFFFF;

    using LandedHandler = std::function<void(gcElement* cell)>;

    gcHintFlight(gcLevelLayout* layout, gcProcess* board, KCEventDispatcher* dispatcher);
    ~gcHintFlight();
    gcHintFlight(const gcHintFlight&) = delete;
    gcHintFlight& operator=(const gcHintFlight&) = delete;

    // The effects file's "hint_fly" node: "deflection1", "deflection2", "speed" and the two
    // particle systems. An absent node keeps what was there. Afterwards the marker (the
    // layout's "hint" animation) is made transparent until a hint flies.
    void Load(const pugi::xml_node& hintFly);

    // Picks the target and sends the marker off (event 23). False, changing nothing, when
    // no closed filled cell is left or there is no marker.
    bool Start();
    // The level is being cleared: flights end, input is unblocked, the marker hidden.
    void Clear();
    void Update();
    void Draw();
    void BindTextures();
    void UnbindTextures();

    void SetLandedHandler(LandedHandler handler) { m_landed = std::move(handler); }
    [[nodiscard]] bool IsInputBlocked() const;
    [[nodiscard]] bool IsFlying() const { return !m_flights.empty(); }
    [[nodiscard]] int32_t Deflection1() const { return m_deflection1; }
    [[nodiscard]] int32_t Deflection2() const { return m_deflection2; }
    [[nodiscard]] float Speed() const { return m_speed; }
    [[nodiscard]] const KS_VECTOR3& StartPoint() const { return m_startPoint; }
    [[nodiscard]] G_PARTICLES& FinishParticles() { return m_finish; }
    [[nodiscard]] G_PARTICLES& FollowParticles() { return m_follow; }

private:
    using Flight = G_EFFECT_T<gcElement*>;

    static void OnArrived(intptr_t flight, gcElement* cell);
    void Arrive(gcElement* cell);
    [[nodiscard]] G_ANIMATION* Marker() const;

    gcLevelLayout* m_layout;         // not owned
    gcProcess* m_board;              // not owned
    KCEventDispatcher* m_dispatcher; // not owned, may be null
    int32_t m_deflection1 = 0;
    int32_t m_deflection2 = 0;
    float m_speed = 0.0f;
    G_PARTICLES m_finish;
    G_PARTICLES m_follow;
    KS_VECTOR3 m_startPoint;
    bool m_startPointTaken = false;
    bool m_inputBlocked = false;
    uint32_t m_levelSerial = 0; // the board's level the flights belong to
    std::vector<std::unique_ptr<Flight>> m_flights;
    bool m_updating = false;
    bool m_clearedWhileUpdating = false;
    LandedHandler m_landed;
};

} // namespace KAV
