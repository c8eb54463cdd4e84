/*
 * Arms while done is clear and disarms before the callback, so a nested check cannot fire it
 * again.
 */
#include "engine/gui/KC_BASEPROGRESS.h"

namespace KAV {

void KC_BASEPROGRESS::CheckDone()
{
    if (!done) {
        m_armed = true;
        return;
    }
    if (!m_armed)
        return;
    m_armed = false;
    if (doneCallback && doneCallback->function)
        doneCallback->function(reinterpret_cast<intptr_t>(this));
}

} // namespace KAV
