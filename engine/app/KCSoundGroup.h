#pragma once
// A named group of sounds ("sounds" for effects, "music"), played at the group's volume.
// A group that was started with PlayFirst takes part in the playlist: once its current
// sound has ended, the next one in name order follows.

#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/app/KS_SOUND_ENTRY.h"

namespace KAV {

class KCSoundGroup {
public:
    using Entries = std::map<std::string, KS_SOUND_ENTRY>;

    KCSoundGroup();
    ~KCSoundGroup();
    KCSoundGroup(const KCSoundGroup&) = delete;
    KCSoundGroup& operator=(const KCSoundGroup&) = delete;

    // One entry per child element, stored under its name (a later one of the same name
    // replaces the earlier one). 1.
    int Load(const pugi::xml_node& node);

    // Binds every unbound entry to the stream of the resource its path names, taking one
    // repository reference; entries whose resource is missing or is no sound stay
    // unbound. 1.
    int BindSounds();
    // Gives every bound entry's reference back and unbinds it; the repository's purge
    // frees the streams. 1.
    int ReleaseSounds();

    // Delete every entry (Clear returns 1).
    int Clear();
    void ClearEntries();

    // A gain from 0 to 1 (clamped). Applied at once to the sounds that have a source
    // now; 0 mutes the group: nothing new is started in it.
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return m_volume; }

    // Makes the first entry current, plays it (when bound and the volume is above 0)
    // and puts the group into the playlist. -1 for an empty group, else 1.
    int PlayFirst();
    // Plays the entry from its start at the group's volume: -1 when it is unbound; 1
    // (without playing) when the volume is 0.
    int PlayEntry(KS_SOUND_ENTRY& entry);
    // The playlist's step for this group: when it takes part and its current sound is
    // bound and has ended, the next entry (the first after the last) becomes current
    // and is played.
    void PlayNextWhenEnded();

    [[nodiscard]] KS_SOUND_ENTRY* FindEntry(const std::string& name);
    [[nodiscard]] const Entries& GetEntries() const { return m_entries; }
    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    // The playlist's current entry, or null before PlayFirst.
    [[nodiscard]] const KS_SOUND_ENTRY* CurrentEntry() const;

private:
    Entries m_entries;
    float m_volume = 1.0f;
    bool m_playing = false;
    Entries::iterator m_current;
};

} // namespace KAV
