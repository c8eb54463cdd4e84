/*
 * Finds a listener's handler by event id and runs text handlers, invoking a copy of the stored
 * closure so that a handler may destroy its own listener.
 */
#include "engine/core/gListener.h"

namespace KAV {

bool gListener::FindHandler(int32_t id, const boost::any** entry) const
{
    const auto found = m_handlers.find(id);
    if (found == m_handlers.end())
        return false;
    if (entry)
        *entry = &found->second;
    return true;
}

gListener::HandlerCall gListener::CallTextHandler(int32_t id, std::string text) const
{
    Closure<void(std::string)> closure;
    const HandlerCall found = TakeClosure(id, closure);
    if (found == HandlerCall::Called)
        closure.InvokeText(std::move(text));
    return found;
}

} // namespace KAV
