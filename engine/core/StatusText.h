#pragma once
// The engine's status line: the last message a subsystem reported, and the hook that tells
// the application about it.

#include <string>

namespace KAV {

extern std::string g_statusText;

// Records a status message and tells the application through hookStatus.
void ReportStatus(const std::string& text);

} // namespace KAV
