#pragma once

#include <string>

namespace KAV {

// The text of the fatal load-error box for a resource that is missing or does
// not parse (UTF-8).
[[nodiscard]] std::string FatalLoadErrorText(const std::string& resourceName);

// Shows the load-error box (caption = the resource name) and returns: for a failure that
// ends the run through its normal shutdown. Without a platform the box becomes one
// "CAPTION: TEXT" line on standard error.
void ShowLoadErrorBox(const std::string& resourceName);

// Shows the fatal load-error box (caption = the resource name) and ends the
// process with exit code -1. Without a platform the box becomes one
// "CAPTION: TEXT" line on standard error.
[[noreturn]] void FatalLoadError(const std::string& resourceName);

} // namespace KAV
