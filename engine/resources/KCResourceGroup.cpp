/*
 * Owns the entries of one group in a map keyed by file name. Pointers from the find methods stay
 * valid until DeleteEntries, as ReleaseUnused frees loaded data but keeps the entries themselves.
 */
#include "engine/resources/KCResourceGroup.h"

namespace KAV {

KCResourceGroup::KCResourceGroup(std::string name, std::string password)
    : m_name(std::move(name)), m_password(std::move(password))
{}

KCResourceGroup::~KCResourceGroup()
{
    DeleteEntries();
}

KCResource* KCResourceGroup::Find(const std::string& fileName) const
{
    const auto found = m_entries.find(fileName);
    return found != m_entries.end() ? found->second.get() : nullptr;
}

KCResource* KCResourceGroup::FindByData(const void* object) const
{
    if (!object)
        return nullptr;
    for (const auto& [name, entry] : m_entries)
        if (entry->Data() == object)
            return entry.get();
    return nullptr;
}

void KCResourceGroup::Add(std::unique_ptr<KCResource> entry)
{
    // Copied first, because the entry that holds the name is moved away in the next call.
    const std::string name = entry->name;
    m_entries.try_emplace(name, std::move(entry));
}

bool KCResourceGroup::BeginUnload()
{
    m_unloading = true;
    for (auto& [name, entry] : m_entries) {
        entry->deleteWhenUnreferenced = true;
        if (entry->loaded)
            return true;
    }
    return false;
}

int KCResourceGroup::ReleaseUnused()
{
    int released = 0;
    // Entries that hold nothing report true as well and are counted.
    for (auto& [name, entry] : m_entries)
        if (entry->Release())
            ++released;
    return released;
}

void KCResourceGroup::DeleteEntries()
{
    // Deleting frees what an entry holds through its owner (renderer, sound device)
    // first, whatever its reference count: the group is going for good.
    for (auto& [name, entry] : m_entries) {
        // Release refuses while the count is above zero, which would leave a texture or stream
        // behind when the map is cleared.
        entry->referenceCount = 0;
        entry->Release();
    }
    m_entries.clear();
}

} // namespace KAV
