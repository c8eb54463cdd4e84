#pragma once
// The test hook of the window manager: with the environment variable KAV_REPORT=stderr the
// manager's reports ("open.Title", "close.Title", "click.Title.7") are printed to standard
// error, one per line. The game's shell and the test programs install it right after they
// create their manager; without the variable nothing is installed and no report is built.

namespace KAV {

class KCWindowManager;

// True when the observer was installed.
bool InstallReportObserverFromEnvironment(KCWindowManager& manager);

} // namespace KAV
