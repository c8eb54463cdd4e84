/*
 * Connects the window manager's report callback to standard error when the environment asks for
 * it.
 */
#include "engine/gui/WindowReportObserver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/gui/KCWindowManager.h"

namespace KAV {

namespace {

void PrintReport(intptr_t, std::string text)
{
    // The text is this function's own copy, so the newline goes out in one write with it.
    text += '\n';
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

bool InstallReportObserverFromEnvironment(KCWindowManager& manager)
{
    const char* mode = std::getenv("KAV_REPORT");
    if (!mode || std::strcmp(mode, "stderr") != 0)
        return false;
    manager.reportCallback.Set(0, &PrintReport);
    return true;
}

} // namespace KAV
