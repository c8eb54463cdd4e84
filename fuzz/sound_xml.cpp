// Any bytes as sound.xml: the groups and sounds it names, read into the sound library,
// bound against a repository (whose root holds one real Ogg Vorbis file, "tone.ogg", that
// the sounds may name), played by name without an output device, released and cleared.

#include "engine/audio/KCSoundDevice.h"
#include "engine/app/KCSoundLibrary.h"
#include "engine/resources/KCResourceManager.h"
#include "fuzz/support/FuzzScratch.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace KAV;

namespace {

// The root's one sound file, "tone.ogg": the smallest seed of the Ogg target.
void WriteToneOnce()
{
    static const bool written = [] {
        std::ifstream in(std::string(KAV_FUZZ_CORPUS_DIR) + "/ogg_stream/tone-mono.ogg",
                         std::ios::binary);
        const std::vector<uint8_t> tone((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (tone.empty())
            std::abort(); // without the file no sound is ever bound
        fuzz::WriteScratchFile("tone.ogg", tone.data(), tone.size());
        return true;
    }();
    (void)written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteToneOnce();
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;

    KCSoundDevice device; // never opened: streams decode but play nothing
    KCResourceManager repository(fuzz::ScratchResourcePaths());
    g_resources = &repository;
    (void)repository.LoadMain();

    KCSoundLibrary library;
    library.Load(document.document_element());
    library.BindSounds();
    for (const auto& [groupName, group] : library.GetGroups()) {
        group->SetVolume(0.5f);
        (void)group->PlayFirst();
        for (const auto& [name, entry] : group->GetEntries())
            (void)library.PlaySound(name);
        group->PlayNextWhenEnded();
    }
    library.ReleaseSounds();
    library.ClearGroups();
    repository.PurgeUnused();
    g_resources = nullptr;
    return 0;
}
