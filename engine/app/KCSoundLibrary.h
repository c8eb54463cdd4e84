#pragma once
// The game-facing sound layer: the groups of named sounds read from sound.xml, bound to
// streams of the resource repository, played by name at their group's volume, and the
// music playlist that moves on to the next piece once the current one has ended.
//
// No lock of its own: the stream operations take g_soundLock. Sounds are bound on the
// loader thread before any is played, and used on the main thread afterwards.

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/app/KCSoundGroup.h"

namespace KAV {

class KCSoundLibrary {
public:
    using Groups = std::map<std::string, std::unique_ptr<KCSoundGroup>>;

    KCSoundLibrary() = default;
    ~KCSoundLibrary();
    KCSoundLibrary(const KCSoundLibrary&) = delete;
    KCSoundLibrary& operator=(const KCSoundLibrary&) = delete;

    // One group (volume 1) per child of the "sound" element, stored under its "name"
    // (a later group of the same name replaces the earlier one). 1.
    int Load(const pugi::xml_node& root);

    [[nodiscard]] KCSoundGroup* FindGroup(const std::string& name) const;
    [[nodiscard]] const Groups& GetGroups() const { return m_groups; }

    // BindSounds and ReleaseSounds of every group.
    void BindSounds();
    void ReleaseSounds();

    // Plays the named entry of the group "sounds": -1 when the group, the entry or its
    // stream is missing, else as KCSoundGroup::PlayEntry.
    int PlaySound(const std::string& name);

    // Once per frame. Every interval of accumulated frame time, each group in the
    // playlist whose current sound has ended moves on to its next one.
    void UpdatePlaylist();
    void EnablePlaylist(bool enabled) { m_playlistEnabled = enabled; }
    [[nodiscard]] bool PlaylistEnabled() const { return m_playlistEnabled; }
    void SetPlaylistInterval(float seconds) { m_playlistInterval = seconds; }
    [[nodiscard]] float PlaylistInterval() const { return m_playlistInterval; }
    // The next playlist step waits a whole interval from now.
    void ResetPlaylistTime() { m_accumulatedTime = 0.0f; }

    // Clears and deletes every group.
    void ClearGroups();

private:
    Groups m_groups;
    bool m_playlistEnabled = false;
    float m_playlistInterval = 1.0f; // seconds; the game sets 2.5
    float m_accumulatedTime = 0.0f;
};

} // namespace KAV
