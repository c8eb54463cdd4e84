// Any bytes as a file of a folder group, read through the repository's entry reader:
// the kavlzo form (header, announced size, LZO1X block) or a plain file.

#include "engine/resources/KCPackedFile.h"
#include "engine/resources/KCResource.h"
#include "engine/resources/LoadResourceData.h"
#include "fuzz/support/FuzzScratch.h"

#include <vector>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteScratchFile("group/entry.bin", data, size);

    KCResource entry;
    entry.path = "group";
    entry.name = "entry.bin";
    if (LoadResourceData(fuzz::ScratchResourcePaths(), entry) == kLoadOk)
        FreeResourceBuffer(entry);

    // The reader on its own, with a buffer one byte short of what the header announces:
    // it must refuse rather than write past it.
    KCPackedFile file;
    if (file.Open(fuzz::ScratchFolder() + "/group/entry.bin") && file.DataSize() > 0 &&
        file.DataSize() <= size * 2 + 64) {
        std::vector<uint8_t> shortBuffer(static_cast<size_t>(file.DataSize() - 1));
        if (file.Read(shortBuffer.data(), shortBuffer.size()))
            __builtin_trap(); // a buffer smaller than the data was accepted
    }
    return 0;
}
