/*
 * Holds the sound groups by name and passes the game's calls on to them. Load creates the groups,
 * BindSounds must follow before PlaySound can find a stream, and UpdatePlaylist expects one call
 * per frame because it adds up g_frameDelta. ClearGroups returns no stream references, so
 * ReleaseSounds goes first.
 */
#include "engine/app/KCSoundLibrary.h"

#include "engine/platform/KCFrameTimer.h"

namespace KAV {

KCSoundLibrary::~KCSoundLibrary()
{
    ClearGroups();
}

int KCSoundLibrary::Load(const pugi::xml_node& root)
{
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        auto group = std::make_unique<KCSoundGroup>();
        group->Load(child);
        m_groups.insert_or_assign(child.attribute("name").as_string(), std::move(group));
    }
    return 1;
}

KCSoundGroup* KCSoundLibrary::FindGroup(const std::string& name) const
{
    const auto found = m_groups.find(name);
    return found != m_groups.end() ? found->second.get() : nullptr;
}

void KCSoundLibrary::BindSounds()
{
    for (auto& [name, group] : m_groups)
        group->BindSounds();
}

void KCSoundLibrary::ReleaseSounds()
{
    for (auto& [name, group] : m_groups)
        group->ReleaseSounds();
}

int KCSoundLibrary::PlaySound(const std::string& name)
{
    KCSoundGroup* sounds = FindGroup("sounds");
    KS_SOUND_ENTRY* entry = sounds ? sounds->FindEntry(name) : nullptr;
    if (!entry || !entry->stream)
        return -1;
    return sounds->PlayEntry(*entry);
}

void KCSoundLibrary::UpdatePlaylist()
{
    if (!m_playlistEnabled)
        return;
    m_accumulatedTime += g_frameDelta;
    if (m_accumulatedTime < m_playlistInterval)
        return;
    // The excess is dropped: with an interval of 1 and frames of 0.4, the step comes on the third
    // frame at 1.2 and counting restarts from 0.
    m_accumulatedTime = 0.0f;
    for (auto& [name, group] : m_groups)
        group->PlayNextWhenEnded();
}

void KCSoundLibrary::ClearGroups()
{
    for (auto& [name, group] : m_groups)
        group->Clear();
    m_groups.clear();
}

} // namespace KAV
