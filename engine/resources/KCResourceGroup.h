#pragma once
// One mounted resource group: a folder or a zip archive below the resource root and
// the entries made for its files.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/resources/KCResource.h"

namespace KAV {

class KCResourceGroup {
public:
    using Entries = std::map<std::string, std::unique_ptr<KCResource>>;

    // `name` is the group's path below the resource root, exactly as it was mounted.
    KCResourceGroup(std::string name, std::string password);
    ~KCResourceGroup();
    KCResourceGroup(const KCResourceGroup&) = delete;
    KCResourceGroup& operator=(const KCResourceGroup&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] const std::string& Password() const { return m_password; }
    [[nodiscard]] const Entries& GetEntries() const { return m_entries; }
    [[nodiscard]] size_t EntryCount() const { return m_entries.size(); }
    [[nodiscard]] bool IsUnloading() const { return m_unloading; }

    [[nodiscard]] KCResource* Find(const std::string& fileName) const;
    [[nodiscard]] KCResource* FindByData(const void* object) const;

    // Adds an entry under its name unless the group has one of that name already:
    // the existing one names the same file and may hold data that users still have.
    void Add(std::unique_ptr<KCResource> entry);

    // Marks the group unloading and its entries for deletion once unreferenced, in
    // name order up to the first loaded entry. True when that entry was found (the
    // group cannot go yet).
    bool BeginUnload();
    // KCResource::Release on every entry; the number that report true.
    int ReleaseUnused();
    // Deletes every entry, whatever it holds.
    void DeleteEntries();

private:
    std::string m_name;
    std::string m_password;
    Entries m_entries;
    bool m_unloading = false;
};

} // namespace KAV
