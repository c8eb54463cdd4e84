#pragma once
// The base of every object that hears events: one handler per event id, each a Closure of the
// kind that belongs to that id, kept type-erased in a boost::any. The listener owns its handlers;
// it does not add itself to a dispatcher nor remove itself from one.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <boost/any.hpp>

#include "engine/core/Closure.h"

namespace KAV {

class gListener {
public:
    // What became of one listener's share of a delivery.
    enum class HandlerCall {
        NoHandler, // the listener has no handler for the id
        Called,    // the handler was taken out and invoked (an unset closure does nothing)
        WrongKind, // the stored closure is of another kind than the one delivered: not invoked
    };

    // Stores the closure under the id unless the id already has a handler (the first one stays).
    template <class Signature>
    void SetHandler(int32_t id, Closure<Signature> closure)
    {
        if (!FindHandler(id))
            m_handlers.emplace(id, boost::any(closure));
    }

    // True when the id has a handler; entry, when given, then points at it.
    [[nodiscard]] bool FindHandler(int32_t id, const boost::any** entry = nullptr) const;

    // Invokes the handler of the id as a Closure<void(Args...)>. A handler of another kind is a
    // programming error; it is reported as WrongKind, never thrown at the caller.
    template <class... Args>
    HandlerCall CallHandler(int32_t id, Args... args) const
    {
        Closure<void(Args...)> closure;
        const HandlerCall found = TakeClosure(id, closure);
        if (found == HandlerCall::Called)
            closure.Invoke(std::move(args)...);
        return found;
    }

    // The text form: the text is copied for each listener.
    HandlerCall CallTextHandler(int32_t id, std::string text) const;

private:
    // Copies the closure out of its entry (the handler may destroy its own listener while it
    // runs, so the call must not go through the map).
    template <class Signature>
    HandlerCall TakeClosure(int32_t id, Closure<Signature>& closure) const
    {
        const boost::any* entry = nullptr;
        if (!FindHandler(id, &entry))
            return HandlerCall::NoHandler;
        try {
            closure = boost::any_cast<Closure<Signature>>(*entry);
        } catch (const boost::bad_any_cast&) {
            return HandlerCall::WrongKind;
        }
        return HandlerCall::Called;
    }

    std::map<int32_t, boost::any> m_handlers;
};

} // namespace KAV
