#pragma once
// Delivers event ids, at once or queued, to the listeners added to it, in the order in which
// they were added. Listeners added or removed while a delivery runs (from inside a handler, at
// any nesting depth) are recorded and applied when the outermost delivery ends, so a pass never
// sees its list change under it. The dispatcher does not own the listeners.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Closure.h"
#include "engine/core/gListener.h"

namespace KAV {

// The argument types of the typed events belong to the game's board, the property map and the
// trophy list; only their names are needed here.
class gcElement;
class G_TROPHY;
class KCProperty;
// The cell type and tool value (100 filled cell and square tool, 101 empty cell and cross tool).
// Declared opaque so the board can define its values later: the definition must keep the
// underlying type, `namespace KAV::GEElement { enum Type : int32_t { ... }; }`.
namespace GEElement {
enum Type : int32_t;
}

// The closure kind that each delivery form hands to a listener's handler.
using EventClosure = Closure<void()>;
using CellClosure = Closure<void(gcElement*)>;
using CellsClosure = Closure<void(const std::vector<gcElement*>*)>;
using CellWithTypeClosure = Closure<void(gcElement*, GEElement::Type)>;
using TextClosure = Closure<void(std::string)>;
using PropertyClosure = Closure<void(std::string, const KCProperty*)>;
using TrophyClosure = Closure<void(G_TROPHY*)>;

class KCEventDispatcher {
public:
    // Told when a listener's handler for the id is not of the kind being delivered (a
    // programming error); that listener is skipped and the delivery goes on.
    using KindMismatchReport = std::function<void(int32_t id, const char* expectedKind)>;

    static constexpr int32_t kTrophyEventId = -1;

    KCEventDispatcher();

    // Appends the listener unless it is already there (or already waiting to be added).
    void AddListener(gListener* listener);
    // Takes the listener out, keeping the order of the others; nothing when it is not there.
    // During a delivery it hears nothing more from it and is gone when the delivery ends.
    void RemoveListener(gListener* listener);

    // Queued: the id waits for DispatchQueued. Otherwise a Closure<void()> event is delivered now.
    void Dispatch(int32_t id, bool queued = false);
    // Delivers every queued id in queue order, ids queued meanwhile included, then empties the
    // queue. Called once per game update, at its end.
    void DispatchQueued();

    // Immediate deliveries of one argument each (they have no queued form).
    void DispatchCell(int32_t id, gcElement* cell);
    void DispatchCells(int32_t id, const std::vector<gcElement*>* cells);
    void DispatchCellWithType(int32_t id, gcElement* cell, GEElement::Type type);
    // The text is copied here, so a handler may change or free the caller's string.
    void DispatchText(int32_t id, std::string text);
    void DispatchProperty(int32_t id, std::string key, const KCProperty* property);
    // A trophy was unlocked: always the id -1.
    void DispatchTrophy(G_TROPHY* trophy);

    // Carries out the recorded additions, then the recorded removals. Runs by itself when the
    // outermost delivery ends; does nothing while a delivery runs.
    void ApplyPending();

    [[nodiscard]] const std::vector<gListener*>& GetListeners() const { return m_listeners; }
    [[nodiscard]] bool IsDelivering() const { return m_deliveryDepth > 0; }
    [[nodiscard]] size_t GetQueuedCount() const { return m_queue.size(); }

    // The default report writes one line to standard error.
    void SetKindMismatchReport(KindMismatchReport report);

private:
    class DeliveryScope;

    template <class CallListener>
    void DeliverToAll(int32_t id, const char* expectedKind, const CallListener& callListener);
    template <class CallListener>
    void DeliverNow(int32_t id, const char* expectedKind, const CallListener& callListener);

    [[nodiscard]] bool IsLive(const gListener* listener) const;
    [[nodiscard]] bool IsRemovalPending(const gListener* listener) const;
    [[nodiscard]] bool IsAdditionPending(const gListener* listener) const;

    std::vector<int32_t> m_queue;
    std::vector<gListener*> m_listeners;
    int m_deliveryDepth = 0;
    bool m_drainingQueue = false;
    std::vector<gListener*> m_pendingAdditions;
    std::vector<gListener*> m_pendingRemovals;
    KindMismatchReport m_kindMismatchReport;
};

} // namespace KAV
