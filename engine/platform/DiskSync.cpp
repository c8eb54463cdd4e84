#include "engine/platform/DiskSync.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace KAV {

bool SyncPathToDisk(const std::string& path)
{
    // Read-only is enough: fsync flushes the whole file, whoever wrote it; a folder can
    // only be opened so.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    const int reason = errno;
    ::close(descriptor);
    if (!synced)
        errno = reason;
    return synced;
}

} // namespace KAV
