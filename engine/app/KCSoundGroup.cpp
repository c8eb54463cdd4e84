/*
 * Keeps sounds in a name-ordered map, ties each one to a stream from g_resources and starts them
 * at one shared volume. Load fills the entries and BindSounds then attaches the streams; an entry
 * without one is not played. PlayFirst sets m_current and m_playing, which PlayNextWhenEnded reads
 * to move round the map. ClearEntries gives no references back, so ReleaseSounds has to run before
 * it.
 */
#include "engine/app/KCSoundGroup.h"

#include <cmath>

#include "engine/audio/KCSoundStream.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

namespace {

// NaN counts as silence; 1.7 becomes 1 and -0.2 becomes 0.
float ClampGain(float gain)
{
    if (std::isnan(gain))
        return 0.0f;
    return std::fmin(std::fmax(gain, 0.0f), 1.0f);
}

KCSoundStream* FindStream(const KS_SOUND_ENTRY& entry)
{
    KCResource* resource = g_resources ? g_resources->Find(entry.path) : nullptr;
    KCSoundStream* stream =
        resource ? resource->GetSound(entry.cntBuffers, entry.streamed) : nullptr;
    // Counted only when a stream was found, so a bound entry owes exactly one Release, which
    // ReleaseSounds pays.
    if (stream)
        resource->referenceCount += 1;
    return stream;
}

} // namespace

// The end iterator means no current entry.
KCSoundGroup::KCSoundGroup() : m_current(m_entries.end())
{}

KCSoundGroup::~KCSoundGroup()
{
    ClearEntries();
}

int KCSoundGroup::Load(const pugi::xml_node& node)
{
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        KS_SOUND_ENTRY entry;
        ReadSoundEntry(entry, child);
        const std::string name = entry.name;
        m_entries.insert_or_assign(name, std::move(entry));
    }
    return 1;
}

int KCSoundGroup::BindSounds()
{
    for (auto& [name, entry] : m_entries)
        if (!entry.stream)
            entry.stream = FindStream(entry);
    return 1;
}

int KCSoundGroup::ReleaseSounds()
{
    for (auto& [name, entry] : m_entries) {
        if (!entry.stream)
            continue;
        if (g_resources)
            g_resources->Release(entry.stream);
        // Once the purge has run the stream is gone: an entry must not keep pointing at it.
        entry.stream = nullptr;
    }
    return 1;
}

int KCSoundGroup::Clear()
{
    ClearEntries();
    return 1;
}

void KCSoundGroup::ClearEntries()
{
    m_entries.clear();
    m_current = m_entries.end();
    m_playing = false;
}

void KCSoundGroup::SetVolume(float volume)
{
    m_volume = ClampGain(volume);
    for (auto& [name, entry] : m_entries)
        if (entry.stream && entry.stream->HasSource())
            entry.stream->SetGain(m_volume);
}

int KCSoundGroup::PlayFirst()
{
    if (m_entries.empty())
        return -1;
    m_current = m_entries.begin();
    KS_SOUND_ENTRY& first = m_current->second;
    if (first.stream && m_volume > 0.0f) {
        first.stream->Stop();
        first.stream->Play();
        first.stream->SetGain(m_volume);
    }
    // Set even when muted: a group of bound sounds then moves on silently, one entry per playlist
    // step, and is heard again at the first step after the volume is raised.
    m_playing = true;
    return 1;
}

int KCSoundGroup::PlayEntry(KS_SOUND_ENTRY& entry)
{
    if (!entry.stream)
        return -1;
    if (m_volume <= 0.0f)
        return 1;
    // Stopping first rewinds it, so a sound that is still playing starts over.
    entry.stream->Stop();
    entry.stream->Play();
    // Play starts the source with the stream's own last gain, so the group's volume is applied
    // afterwards, once the source exists.
    entry.stream->SetGain(m_volume);
    return 1;
}

void KCSoundGroup::PlayNextWhenEnded()
{
    if (!m_playing || m_current == m_entries.end())
        return;
    KCSoundStream* stream = m_current->second.stream;
    if (!stream || stream->IsSourcePlaying())
        return;
    // With entries a and b, b is followed by a; a lone entry follows itself.
    if (++m_current == m_entries.end())
        m_current = m_entries.begin();
    PlayEntry(m_current->second);
}

KS_SOUND_ENTRY* KCSoundGroup::FindEntry(const std::string& name)
{
    const auto found = m_entries.find(name);
    return found != m_entries.end() ? &found->second : nullptr;
}

const KS_SOUND_ENTRY* KCSoundGroup::CurrentEntry() const
{
    return m_current != m_entries.end() ? &m_current->second : nullptr;
}

} // namespace KAV
