// Any bytes as a zip archive that is a resource group: listing its entries, then reading
// each listed entry through the repository's entry reader, with the archive password
// and without one (plain, deflated and PKWARE-encrypted entries).

#include "engine/resources/KCResource.h"
#include "engine/resources/LoadResourceData.h"
#include "engine/resources/ZipArchive.h"
#include "fuzz/support/FuzzScratch.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace KAV;

namespace {

// Enough entries to reach every kind; an archive of thousands adds nothing but time.
constexpr size_t kEntriesRead = 16;

void ReadEntry(const std::string& name, const std::string& password)
{
    KCResource entry;
    entry.path = "group.zip";
    entry.name = name;
    entry.password = password;
    if (LoadResourceData(fuzz::ScratchResourcePaths(), entry) == kLoadOk)
        FreeResourceBuffer(entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteScratchFile("group.zip", data, size);

    std::vector<std::string> names;
    ListZipEntries(fuzz::ScratchFolder() + "/group.zip", names);
    names.resize(std::min(names.size(), kEntriesRead));
    for (const std::string& name : names) {
        ReadEntry(name, fuzz::kSeedPassword);
        ReadEntry(name, "");
    }
    ReadEntry("no such entry", "");
    return 0;
}
