#pragma once
// The resource repository: every file the program reads is asked for by a resource
// name, found among the mounted groups (folders or zip archives below the resource
// root) or the plain files at the top of the root, loaded on demand into the form its
// user wants, shared by reference counting and freed by an explicit purge.
//
// Resource names are either a group name, one blank and a file name
// ("data/share/main/other sound.xml") or a bare file name ("sound.xml"), which is
// looked up in the root's files first and then in the groups in mounting order.
//
// The repository has no lock: during loading only the loader thread uses it.

#include "engine/core/EngineConstants.h"
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/resources/KCResource.h"
#include "engine/resources/KCResourceGroup.h"
#include "engine/resources/ResourcePaths.h"

namespace KAV {

struct KS_TEXTURE;

// Results of LoadGroup.
inline constexpr int kGroupMounted = 1;
inline constexpr int kGroupUnchanged =
    kLoadGroupUnchanged;               // mounted already with the same number of files
inline constexpr int kGroupEmpty = -1; // no such folder or archive, or nothing in it

class KCResourceManager {
public:
    // Reads below the program's resource root (the paths are built on first use).
    KCResourceManager();
    // Reads below another root: tools and tests.
    explicit KCResourceManager(const KS_RESOURCE_PATHS& paths);
    // Frees every entry and group, whatever is still referenced.
    ~KCResourceManager();
    KCResourceManager(const KCResourceManager&) = delete;
    KCResourceManager& operator=(const KCResourceManager&) = delete;

    // The archive password: the application sets it before it mounts groups; every
    // group and entry made afterwards keeps a copy.
    void SetArchivePassword(const std::string& password) { m_archivePassword = password; }

    // --- finding ---------------------------------------------------------------------
    // By resource name; null when absent (an empty name, three or more blank-separated
    // parts, or a group part naming a mounted group without that file).
    [[nodiscard]] KCResource* Find(const std::string& name) const;
    // A bare file name: the root's files first, then the groups in mounting order.
    [[nodiscard]] KCResource* FindByFileName(const std::string& fileName) const;
    // The entry holding that loaded object: the root's files first, then the groups.
    [[nodiscard]] KCResource* FindByData(const void* object) const;
    [[nodiscard]] KCResourceGroup* FindGroup(const std::string& name) const;

    // --- mounting --------------------------------------------------------------------
    // Mounts the plain files at the top of the resource root that no mounted group
    // has. False when the root holds no plain file.
    bool LoadMain();
    // Mounts a folder or zip archive below the root: kGroupMounted, kGroupUnchanged or
    // kGroupEmpty.
    int LoadGroup(const std::string& path);
    // Root entries are deleted once unreferenced (unloaded ones at once). True when
    // none is left.
    bool UnloadMain();
    // Removes the group at once when none of its entries is loaded; else it stays,
    // unloading, until a purge has freed its entries and it is unloaded again. 1.
    int UnloadGroup(const std::string& name);

    // --- loading and references ------------------------------------------------------
    // The parsed document with one reference more, or null.
    pugi::xml_document* GetXmlByName(const std::string& name);
    // The texture with one reference more; the renderer's default texture (not
    // counted) when the name is unknown, the file cannot be read or is no image.
    KS_TEXTURE* GetTextureByName(const std::string& name);
    // One reference less on the entry holding the object. True when its count is now
    // below 1. Nothing is freed here: PurgeUnused does that.
    bool Release(const void* object);
    bool ReleaseXml(const pugi::xml_document* document);
    // As Release; the renderer's default texture is never counted (false).
    bool ReleaseTexture(const KS_TEXTURE* texture);
    // Frees what nobody references and deletes the entries and groups that were
    // waiting for it. The number of entries that reported themselves released.
    int PurgeUnused();

    [[nodiscard]] int GroupCount() const { return static_cast<int>(m_groups.size()); }
    [[nodiscard]] size_t MainEntryCount() const { return m_main.size(); }

private:
    using Entries = std::map<std::string, std::unique_ptr<KCResource>>;

    [[nodiscard]] const KS_RESOURCE_PATHS& Paths() const;
    [[nodiscard]] std::unique_ptr<KCResource> MakeEntry(const std::string& name,
                                                        const std::string& groupPath,
                                                        const std::string& password) const;
    [[nodiscard]] std::vector<std::string> ListGroupFiles(const std::string& fullPath) const;
    void RemoveGroup(const KCResourceGroup* group);

    std::string m_archivePassword;
    Entries m_main;
    std::vector<std::unique_ptr<KCResourceGroup>> m_groups; // in mounting order
    std::optional<KS_RESOURCE_PATHS> m_paths;               // set: another root than the program's
};

extern KCResourceManager* g_resources;

// Mounting by group name on g_resources: a null name gives -1, the empty name mounts
// the root's files (LoadMain: 1 or 0), any other name LoadGroup.
int MountResourceGroup(const char* name);
// A null name gives 1, the empty name UnloadMain (1 when the root's entries are all
// gone, else 0), any other name UnloadGroup.
int UnmountResourceGroup(const char* name);

} // namespace KAV
