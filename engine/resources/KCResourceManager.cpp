/*
 * Finds files by name in the resource root and the mounted groups, and counts the users of what is
 * loaded from them. Mounting only creates entries; the file is read on the first GetXmlByName or
 * GetTextureByName, and each successful call adds a reference that the matching release gives
 * back. A count of zero frees nothing by itself: the data stays ready for reuse until PurgeUnused
 * runs. The free functions at the end act on g_resources and take an empty name to mean the root.
 */
#include "engine/resources/KCResourceManager.h"

#include <algorithm>

#include "engine/core/KS_CALLBACK.h"
#include "engine/core/StatusText.h"
#include "engine/core/StringUtils.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/ZipArchive.h"

namespace KAV {

// While this is null, mounting reports kGroupEmpty and unmounting reports 1.
KCResourceManager* g_resources = nullptr;

KCResourceManager::KCResourceManager() = default;

KCResourceManager::KCResourceManager(const KS_RESOURCE_PATHS& paths) : m_paths(paths)
{}

KCResourceManager::~KCResourceManager()
{
    // Groups free their entries in their own destructor; the root entries below need the same done
    // by hand.
    m_groups.clear();
    for (auto& [name, entry] : m_main) {
        entry->referenceCount = 0;
        entry->Release();
    }
}

const KS_RESOURCE_PATHS& KCResourceManager::Paths() const
{
    // The program's paths are built lazily: building them makes the resource root the
    // current directory, which only the running program should do.
    return m_paths ? *m_paths : GetResourcePaths();
}

std::unique_ptr<KCResource> KCResourceManager::MakeEntry(const std::string& name,
                                                         const std::string& groupPath,
                                                         const std::string& password) const
{
    std::unique_ptr<KCResource> entry = CreateResourceEntry(name);
    entry->path = groupPath;
    entry->password = password;
    // The entry points at this manager's m_paths, so it must not be used after the manager is
    // gone. Null sends it to the program's own paths.
    entry->paths = m_paths ? &*m_paths : nullptr;
    return entry;
}

// --- finding -----------------------------------------------------------------------

KCResource* KCResourceManager::Find(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    // "ui.zip button.png" means the file button.png in the group ui.zip. Once such a group exists
    // its answer is final, and a miss there is not looked up elsewhere.
    const std::deque<std::string> parts = SplitString(true, name, ' ');
    if (parts.size() == 2) {
        if (const KCResourceGroup* group = FindGroup(parts[0]))
            return group->Find(parts[1]);
        // No such group: the blank may belong to the file's own name.
        return FindByFileName(name);
    }
    if (parts.size() == 1)
        return FindByFileName(name);
    // A name of three or more parts, such as "my old file.xml", is not searched for.
    return nullptr;
}

KCResource* KCResourceManager::FindByFileName(const std::string& fileName) const
{
    // Root files win over group files, and among groups the one mounted first wins.
    if (const auto found = m_main.find(fileName); found != m_main.end())
        return found->second.get();
    for (const auto& group : m_groups)
        if (KCResource* entry = group->Find(fileName))
            return entry;
    return nullptr;
}

KCResource* KCResourceManager::FindByData(const void* object) const
{
    // Entries that hold nothing have null data, so a null object would match the first of them.
    if (!object)
        return nullptr;
    for (const auto& [name, entry] : m_main)
        if (entry->Data() == object)
            return entry.get();
    for (const auto& group : m_groups)
        if (KCResource* entry = group->FindByData(object))
            return entry;
    return nullptr;
}

KCResourceGroup* KCResourceManager::FindGroup(const std::string& name) const
{
    for (const auto& group : m_groups)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

// --- mounting ----------------------------------------------------------------------

bool KCResourceManager::LoadMain()
{
    const std::vector<std::string> names = ListDirectory(Paths().resourceRoot);
    if (names.empty())
        return false;
    // A name that a mounted group already has gets no root entry, so a bare name keeps leading to
    // the group's file.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        if (!FindByFileName(*name))
            m_main.emplace(*name, MakeEntry(*name, "", ""));
    // Possible even with files listed, when the groups already cover every name; the result is
    // still true.
    if (m_main.empty())
        g_statusText = "Main repository is empty";
    KS_CALLBACK::Invoke(g_hooks.hookStatus);
    return true;
}

std::vector<std::string> KCResourceManager::ListGroupFiles(const std::string& fullPath) const
{
    std::vector<std::string> names;
    if (IsDirectory(fullPath))
        ListDirectoryEx(fullPath, names, static_cast<int32_t>(ListMode::Files), "*");
    else if (SniffFileType(fullPath) == kZipFileType)
        ListZipEntries(fullPath, names);
    return names;
}

int KCResourceManager::LoadGroup(const std::string& path)
{
    // Joined as they stand, so one of the two must bring the separator.
    const std::string full = Paths().resourceRoot + path;
    if (!PathExists(full))
        return kGroupEmpty;
    const std::vector<std::string> names = ListGroupFiles(full);
    if (names.empty())
        return kGroupEmpty;

    KCResourceGroup* group = FindGroup(path);
    // Only the counts are compared. A group of 5 entries whose folder now lists 6 files goes on to
    // add the new one.
    if (group && group->EntryCount() == names.size())
        return kGroupUnchanged;
    if (!group) {
        m_groups.push_back(std::make_unique<KCResourceGroup>(path, m_archivePassword));
        group = m_groups.back().get();
    }
    // Add ignores names the group already has, so data in use stays put. New entries take the
    // archive password as it is now; a later change does not reach them.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        group->Add(MakeEntry(*name, path, m_archivePassword));
    return kGroupMounted;
}

bool KCResourceManager::UnloadMain()
{
    // Entries holding data are only marked and stay until PurgeUnused can free them; the others go
    // at once. True means that none stayed.
    for (auto entry = m_main.begin(); entry != m_main.end();) {
        entry->second->deleteWhenUnreferenced = true;
        if (entry->second->loaded)
            ++entry;
        else
            entry = m_main.erase(entry);
    }
    return m_main.empty();
}

int KCResourceManager::UnloadGroup(const std::string& name)
{
    KCResourceGroup* group = FindGroup(name);
    // A loaded entry keeps the group mounted even if nobody references it. The result is 1 in
    // every case, an unknown name included.
    if (group && !group->BeginUnload()) {
        group->DeleteEntries();
        RemoveGroup(group);
    }
    return 1;
}

void KCResourceManager::RemoveGroup(const KCResourceGroup* group)
{
    std::erase_if(m_groups,
                  [group](const std::unique_ptr<KCResourceGroup>& g) { return g.get() == group; });
}

// --- loading and references --------------------------------------------------------

pugi::xml_document* KCResourceManager::GetXmlByName(const std::string& name)
{
    KCResource* entry = Find(name);
    pugi::xml_document* document = entry ? entry->GetXml() : nullptr;
    // Counted after the call, because GetXml sets the count to zero when it parses the file.
    if (document)
        entry->referenceCount += 1;
    return document;
}

KS_TEXTURE* KCResourceManager::GetTextureByName(const std::string& name)
{
    KS_TEXTURE* const fallback = g_renderer ? g_renderer->DefaultTexture() : nullptr;
    KCResource* entry = Find(name);
    // An unknown name gets the same default texture as an unreadable file.
    KS_TEXTURE* texture = entry ? entry->GetTexture() : fallback;
    // The default texture (handed out for an unreadable file or bytes that are no image)
    // is never counted, as ReleaseTexture never gives it back.
    if (entry && texture && texture != fallback)
        entry->referenceCount += 1;
    return texture;
}

bool KCResourceManager::Release(const void* object)
{
    KCResource* entry = FindByData(object);
    if (!entry)
        return false;
    // A second give-back of the same reference must not push the count below zero,
    // where the next user's reference would leave it purgeable while in use.
    entry->referenceCount = std::max(entry->referenceCount - 1, 0);
    // With two users the first release gives false and the second true. True means PurgeUnused may
    // now free the data, not that it is gone.
    return entry->referenceCount < 1;
}

bool KCResourceManager::ReleaseXml(const pugi::xml_document* document)
{
    return Release(document);
}

bool KCResourceManager::ReleaseTexture(const KS_TEXTURE* texture)
{
    // Several entries can hold the default texture at once, so a search for it could lower the
    // count of an entry this caller never used.
    if (!texture || (g_renderer && texture == g_renderer->DefaultTexture()))
        return false;
    return Release(texture);
}

int KCResourceManager::PurgeUnused()
{
    int released = 0;
    for (auto group = m_groups.begin(); group != m_groups.end();) {
        released += (*group)->ReleaseUnused();
        if ((*group)->IsUnloading() && (*group)->EntryCount() == 0)
            group = m_groups.erase(group);
        else
            ++group;
    }
    for (auto entry = m_main.begin(); entry != m_main.end();) {
        // Released before any erase, since the entry holds the pointer through which its texture
        // or stream is freed. Entries with nothing loaded also report true and add to the total.
        const bool wasReleased = entry->second->Release();
        if (wasReleased)
            ++released;
        // An unmarked entry stays in the map without its data, and the next request loads it
        // again.
        if (wasReleased && entry->second->deleteWhenUnreferenced)
            entry = m_main.erase(entry);
        else
            ++entry;
    }
    return released;
}

// --- mounting by name --------------------------------------------------------------

int MountResourceGroup(const char* name)
{
    if (!name || !g_resources)
        return kGroupEmpty;
    // The root gives plain 1 or 0, while a group gives the codes of LoadGroup.
    if (*name == '\0')
        return g_resources->LoadMain() ? 1 : 0;
    return g_resources->LoadGroup(name);
}

int UnmountResourceGroup(const char* name)
{
    if (!name || !g_resources)
        return 1;
    // Gives 0 while root entries still hold data; a later call can succeed once they are purged.
    if (*name == '\0')
        return g_resources->UnloadMain() ? 1 : 0;
    return g_resources->UnloadGroup(name);
}

} // namespace KAV
