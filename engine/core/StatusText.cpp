/*
 * Stores the latest status message before calling the status hook, so the hook can read it.
 */
#include "engine/core/StatusText.h"

#include "engine/core/KS_CALLBACK.h"

namespace KAV {

std::string g_statusText = "Created with Wendrel2";

void ReportStatus(const std::string& text)
{
    g_statusText = text;
    KS_CALLBACK::Invoke(g_hooks.hookStatus);
}

} // namespace KAV
