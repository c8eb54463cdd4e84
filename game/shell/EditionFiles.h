#pragma once
// The two files an edition names for the end of the game ("url_file", "exe_file"): their
// presence is checked at start-up unless the edition's "run_if_url_lost" or
// "run_if_exe_lost" flag waives it, and at exit the document "url_file" is opened with its
// default program; "exe_file" is never started. Both names are relative to the resource root.

#include <string>

namespace KAV {

class KCPropertyMap;

inline constexpr const char* kCorruptFilesText =
    "Some files are corrupt. The game may not run. Please reinstall the game";
inline constexpr const char* kCorruptFilesCaption = "Error";

// True when every file the edition does not waive exists; otherwise the "Error" box is
// shown for the first one missing and the answer is false.
[[nodiscard]] bool CheckEditionFiles(const KCPropertyMap& edition, const std::string& resourceRoot);

// Opens "url_file" when it exists and lies inside the resource root (a name such as "../x" or
// an absolute one is never handed to another program). Results are not looked at.
void OpenEditionFiles(const KCPropertyMap& edition, const std::string& resourceRoot);

} // namespace KAV
