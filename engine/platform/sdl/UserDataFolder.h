#pragma once
// Where the per-user files live on a freedesktop system, decided from the environment.

#include <string>

namespace KAV {

// $XDG_DATA_HOME when it is set, non-empty and absolute, else $HOME/.local/share when HOME
// is absolute and not the root, else the fallback (a folder under the temp dir). Trailing
// slashes are dropped, so the result is never empty, never "/" and never ends in "/".
// Either pointer may be null (variable not set).
[[nodiscard]] std::string ChooseUserDataFolder(const char* xdgDataHome, const char* home,
                                               const std::string& fallback);

// The fallback folder for this user under the system temp dir.
[[nodiscard]] std::string TempUserDataFolder();

} // namespace KAV
