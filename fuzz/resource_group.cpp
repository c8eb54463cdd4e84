// Any bytes as a zip archive mounted in the resource repository: mounting the group,
// finding its entries by group name and by bare name, parsing each as an XML document,
// giving the references back and purging.

#include "engine/resources/KCResourceManager.h"
#include "fuzz/support/FuzzScratch.h"

#include <string>
#include <vector>

using namespace KAV;

namespace {

constexpr size_t kEntriesParsed = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteScratchFile("data/group.zip", data, size);

    KCResourceManager repository(fuzz::ScratchResourcePaths());
    repository.SetArchivePassword(fuzz::kSeedPassword);
    if (repository.LoadGroup("data/group.zip") != kGroupMounted)
        return 0;
    (void)repository.LoadGroup("data/group.zip"); // mounting again changes nothing

    const KCResourceGroup* group = repository.FindGroup("data/group.zip");
    std::vector<std::string> names;
    for (const auto& [name, entry] : group->GetEntries()) {
        if (names.size() == kEntriesParsed)
            break;
        names.push_back(name);
    }
    for (const std::string& name : names) {
        if (pugi::xml_document* document = repository.GetXmlByName("data/group.zip " + name))
            repository.ReleaseXml(document);
        (void)repository.Find(name);
    }
    repository.PurgeUnused();
    repository.UnloadGroup("data/group.zip");
    repository.PurgeUnused();
    return 0;
}
