#pragma once
// One named sound of the sound library, as sound.xml describes it.

#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace KAV {

class KCSoundStream;

struct KS_SOUND_ENTRY {
    std::string name;
    std::string path; // the resource name of the Ogg Vorbis file
    // Stored only: nothing repeats a sound by it (music moves on through the playlist).
    bool looped = false;
    // True decodes the whole sound into one buffer when it is bound; false streams it
    // through two buffers while it plays. (The name says the opposite of what it does;
    // it is the attribute's name in sound.xml.)
    bool streamed = false;
    int32_t cntBuffers = 0;
    KCSoundStream* stream = nullptr; // not owned: its repository entry holds it
};

// Reads "name", "path", "streamed", "cnt_buffers" and "looped" of one sound element.
// Missing texts are empty, a missing count is 0; the two flags are true when their
// text begins with 1, t, T, y or Y.
void ReadSoundEntry(KS_SOUND_ENTRY& entry, const pugi::xml_node& node);

} // namespace KAV
