#include "engine/core/KCEventDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace KAV {

namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void EraseFirst(std::vector<T*>& list, const T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

void ReportKindMismatchToStderr(int32_t id, const char* expectedKind)
{
    std::fprintf(stderr,
                 "KCEventDispatcher: the handler for event %d is not a %s; listener skipped\n",
                 static_cast<int>(id), expectedKind);
}

constexpr const char* kEventKind = "Closure<void()>";
constexpr const char* kCellKind = "Closure<void(gcElement*)>";
constexpr const char* kCellsKind = "Closure<void(const std::vector<gcElement*>*)>";
constexpr const char* kCellWithTypeKind = "Closure<void(gcElement*, GEElement::Type)>";
constexpr const char* kTextKind = "Closure<void(std::string)>";
constexpr const char* kPropertyKind = "Closure<void(std::string, const KCProperty*)>";
constexpr const char* kTrophyKind = "Closure<void(G_TROPHY*)>";

} // namespace

// Holds the delivering state for one delivery; the outermost one applies the pending changes
// when it ends, whichever way it ends.
class KCEventDispatcher::DeliveryScope {
public:
    explicit DeliveryScope(KCEventDispatcher& dispatcher) : m_dispatcher(dispatcher)
    {
        ++m_dispatcher.m_deliveryDepth;
    }
    ~DeliveryScope()
    {
        if (--m_dispatcher.m_deliveryDepth == 0)
            m_dispatcher.ApplyPending();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    KCEventDispatcher& m_dispatcher;
};

KCEventDispatcher::KCEventDispatcher() : m_kindMismatchReport(ReportKindMismatchToStderr)
{}

void KCEventDispatcher::SetKindMismatchReport(KindMismatchReport report)
{
    m_kindMismatchReport =
        report ? std::move(report) : KindMismatchReport(ReportKindMismatchToStderr);
}

// --- listener list ---------------------------------------------------------------------------

bool KCEventDispatcher::IsLive(const gListener* listener) const
{
    return Contains(m_listeners, listener) && !IsRemovalPending(listener);
}

bool KCEventDispatcher::IsRemovalPending(const gListener* listener) const
{
    return Contains(m_pendingRemovals, listener);
}

bool KCEventDispatcher::IsAdditionPending(const gListener* listener) const
{
    return Contains(m_pendingAdditions, listener);
}

void KCEventDispatcher::AddListener(gListener* listener)
{
    if (!listener)
        return;
    if (!IsDelivering()) {
        if (!Contains(m_listeners, listener))
            m_listeners.push_back(listener);
        return;
    }
    // A listener whose removal is pending counts as gone: adding it again brings it back at
    // the end of the list once the removal has been carried out.
    if (IsLive(listener) || IsAdditionPending(listener))
        return;
    m_pendingAdditions.push_back(listener);
}

void KCEventDispatcher::RemoveListener(gListener* listener)
{
    if (!IsDelivering()) {
        EraseFirst(m_listeners, listener);
        return;
    }
    // Added and removed within one delivery: it never joins the list.
    if (IsAdditionPending(listener)) {
        EraseFirst(m_pendingAdditions, listener);
        return;
    }
    if (IsLive(listener))
        m_pendingRemovals.push_back(listener);
}

void KCEventDispatcher::ApplyPending()
{
    if (IsDelivering())
        return;
    for (gListener* listener : m_pendingAdditions)
        m_listeners.push_back(listener);
    m_pendingAdditions.clear();
    for (gListener* listener : m_pendingRemovals)
        EraseFirst(m_listeners, listener);
    m_pendingRemovals.clear();
}

// --- delivery --------------------------------------------------------------------------------

// The live list does not change while a delivery runs, so indices stay valid. A listener whose
// removal is pending is skipped before it is touched: it may already be destroyed.
template <class CallListener>
void KCEventDispatcher::DeliverToAll(int32_t id, const char* expectedKind,
                                     const CallListener& callListener)
{
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        gListener* listener = m_listeners[i];
        if (IsRemovalPending(listener))
            continue;
        if (callListener(*listener) == gListener::HandlerCall::WrongKind)
            m_kindMismatchReport(id, expectedKind);
    }
}

template <class CallListener>
void KCEventDispatcher::DeliverNow(int32_t id, const char* expectedKind,
                                   const CallListener& callListener)
{
    DeliveryScope scope(*this);
    DeliverToAll(id, expectedKind, callListener);
}

void KCEventDispatcher::Dispatch(int32_t id, bool queued)
{
    if (queued) {
        m_queue.push_back(id);
        return;
    }
    DeliverNow(id, kEventKind, [id](const gListener& l) { return l.CallHandler<>(id); });
}

void KCEventDispatcher::DispatchQueued()
{
    // A nested call finds the outer pass still draining: that pass delivers whatever is queued.
    if (m_queue.empty() || m_drainingQueue)
        return;
    DeliveryScope scope(*this);
    m_drainingQueue = true;
    // The length is read again after each id: ids queued by handlers join this pass. The id is
    // copied first because queueing may move the array.
    for (size_t i = 0; i < m_queue.size(); ++i) {
        const int32_t id = m_queue[i];
        DeliverToAll(id, kEventKind, [id](const gListener& l) { return l.CallHandler<>(id); });
    }
    m_queue.clear();
    m_drainingQueue = false;
}

void KCEventDispatcher::DispatchCell(int32_t id, gcElement* cell)
{
    DeliverNow(id, kCellKind,
               [id, cell](const gListener& l) { return l.CallHandler<gcElement*>(id, cell); });
}

void KCEventDispatcher::DispatchCells(int32_t id, const std::vector<gcElement*>* cells)
{
    DeliverNow(id, kCellsKind, [id, cells](const gListener& l) {
        return l.CallHandler<const std::vector<gcElement*>*>(id, cells);
    });
}

void KCEventDispatcher::DispatchCellWithType(int32_t id, gcElement* cell, GEElement::Type type)
{
    DeliverNow(id, kCellWithTypeKind, [id, cell, type](const gListener& l) {
        return l.CallHandler<gcElement*, GEElement::Type>(id, cell, type);
    });
}

void KCEventDispatcher::DispatchText(int32_t id, std::string text)
{
    DeliverNow(id, kTextKind,
               [id, &text](const gListener& l) { return l.CallTextHandler(id, text); });
}

void KCEventDispatcher::DispatchProperty(int32_t id, std::string key, const KCProperty* property)
{
    DeliverNow(id, kPropertyKind, [id, &key, property](const gListener& l) {
        return l.CallHandler<std::string, const KCProperty*>(id, key, property);
    });
}

void KCEventDispatcher::DispatchTrophy(G_TROPHY* trophy)
{
    DeliverNow(kTrophyEventId, kTrophyKind, [trophy](const gListener& l) {
        return l.CallHandler<G_TROPHY*>(kTrophyEventId, trophy);
    });
}

} // namespace KAV
