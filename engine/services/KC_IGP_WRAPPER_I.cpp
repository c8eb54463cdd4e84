/*
 * Stores the key and manager for derived services; the window is ignored and initialisation
 * succeeds.
 */
#include "engine/services/KC_IGP_WRAPPER_I.h"

namespace KAV {

bool KC_IGP_WRAPPER_I::Init(const std::string& applicationKey, void*, KC_IGP_MANAGER* manager)
{
    m_applicationKey = applicationKey;
    m_manager = manager;
    return true;
}

} // namespace KAV
