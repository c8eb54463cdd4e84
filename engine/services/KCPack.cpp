/*
 * Builds a pack from its folder and answers questions about its levels. Load mounts the resource
 * groups, reads the description, creates one level per grid element and then binds those levels to
 * the listed files, which gives them the names and numbers that the searches and the next-level
 * step rely on. Failed searches return a shared default level, recognised by its address.
 */
#include "engine/services/KCPack.h"

#include "engine/resources/FileSystem.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/services/ServiceResources.h"

namespace KAV {

namespace {

constexpr int32_t kPerfectStars = 3;

std::string StemOf(const std::string& fileName)
{
    // Cuts at the first full stop: "001.xml" gives "001" and "001.a.xml" gives "001" too. A name
    // without one is returned whole.
    return fileName.substr(0, fileName.find('.'));
}

} // namespace

KCLevel& DefaultLevel()
{
    // One shared, writable object. Callers compare addresses to detect a failed search, and a
    // value written to it would show up in every later one.
    static KCLevel level;
    return level;
}

KCPack& DefaultPack()
{
    static KCPack pack;
    return pack;
}

KCPack::KCPack()
{
    SetDefaultProperties();
}

KCPack::~KCPack() = default;

void KCPack::SetDefaultProperties()
{
    properties.SetText("name", "empty");
    properties.SetBool("is_open", false);
    properties.SetBool("is_lock", false);
    properties.SetText("inapp", "");
    properties.SetUInt("price", 0);
    properties.SetInt("condition_to_pass", 0);
    properties.SetUInt("number", 0);
}

bool KCPack::Load(const std::string& folder, const KCStringTable* strings, int32_t openFlag,
                  const std::string& packFileName, const std::string& resourceRoot)
{
    levelsOpen = openFlag;
    m_strings = strings;
    MountResourceGroup(folder.c_str());
    MountResourceGroup((folder + "/main").c_str());
    MountResourceGroup((folder + "/image").c_str());
    properties.SetText("name", folder);

    LoadDescription(RequiredXml(folder + "/main " + packFileName).Root());
    LoadLevelsFromNode(RequiredXml(folder + "/main pages.xml").Root());

    BindLevelFiles(folder, ListDirectory(resourceRoot + folder), resourceRoot);
    return true;
}

void KCPack::LoadDescription(const pugi::xml_node& node)
{
    LoadXml(node);
    // Remembered apart because applying progress overwrites "is_lock"; a player without a saved
    // lock gets this value back.
    m_defaultLock = GetBool("is_lock");
}

void KCPack::LoadLevelsFromNode(const pugi::xml_node& grid)
{
    m_gridConfig.reset();
    pugi::xml_node config = m_gridConfig.append_child(grid.name());
    for (const pugi::xml_attribute attribute : grid.attributes())
        config.append_copy(attribute);
    int32_t next = 0;
    for (const pugi::xml_node item : grid.children()) {
        if (item.type() != pugi::node_element)
            continue;
        // The index advances for elements alone, so comments or text between the items leave no
        // gaps.
        m_levels.push_back(std::make_unique<KCLevel>(item, next++));
    }
}

void KCPack::BindLevelFiles(const std::string& folder, const std::vector<std::string>& files,
                            const std::string& resourceRoot)
{
    // File 0 of "pack01", say "001.xml", gives its level the name "pack01.001", the path "pack01
    // 001.xml", number 1 and the tutorial folder "pack01/tutorial/001". Surplus files are ignored;
    // surplus levels keep the defaults, with the name "empty" and number 0.
    for (size_t i = 0; i < files.size() && i < m_levels.size(); ++i) {
        KCLevel& level = *m_levels[i];
        const std::string stem = StemOf(files[i]);
        level.properties.SetText("name", folder + "." + stem);
        level.properties.SetText("path", folder + " " + files[i]);
        level.properties.SetInt("number", static_cast<int32_t>(i + 1));
        level.properties.SetBool("is_open", levelsOpen != 0);
        level.ScanTutorialFolder(folder + "/tutorial/" + stem, resourceRoot);
    }
}

void KCPack::Unload()
{
    for (const auto& level : m_levels)
        level->Unload();
    // The group names are rebuilt from "name", so that property must still hold the folder given
    // to Load.
    const std::string folder = GetText("name");
    UnmountResourceGroup((folder + "/main").c_str());
    UnmountResourceGroup((folder + "/image").c_str());
    UnmountResourceGroup(folder.c_str());
}

const KCProperty* KCPack::GetProperty(const std::string& key) const
{
    const size_t dot = key.rfind('.');
    if (dot == std::string::npos)
        return KCPagesItemData::GetProperty(key);
    const KCLevel& level = FindLevel(key.substr(0, dot));
    // Without this test an unknown level would yield the default level's values instead of null.
    if (&level == &DefaultLevel())
        return nullptr;
    return level.properties.Find(key.substr(dot + 1));
}

KCLevel& KCPack::FindLevel(const std::string& name) const
{
    for (const auto& level : m_levels) {
        if (level->GetText("name") == name)
            return *level;
    }
    return DefaultLevel();
}

bool KCPack::HasNextLevel() const
{
    if (currentLevel == nullptr)
        return false;
    // The number counts from 1, so it is also the index of the following level. With three levels,
    // number 2 leads to index 2, the last one, and number 3 fails the test. Number 0, a level
    // bound to no file, has no successor.
    const int32_t number = currentLevel->GetInt("number");
    return number >= 1 && static_cast<size_t>(number) < m_levels.size();
}

KCLevel& KCPack::GetNextLevel() const
{
    if (!HasNextLevel())
        return DefaultLevel();
    return *m_levels[static_cast<size_t>(currentLevel->GetInt("number"))];
}

KCLevel& KCPack::GetFirstLevel() const
{
    return m_levels.empty() ? DefaultLevel() : *m_levels.front();
}

float KCPack::GetCompletion() const
{
    if (m_levels.empty())
        return 0.0f;
    size_t withStars = 0;
    for (const auto& level : m_levels) {
        if (level->GetInt("stars") != 0)
            ++withStars;
    }
    // Both counts are converted before dividing, since whole-number division would drop the
    // fraction: one starred level of four gives 0.25.
    return static_cast<float>(withStars) / static_cast<float>(m_levels.size());
}

int32_t KCPack::GetStarCount() const
{
    int32_t stars = 0;
    for (const auto& level : m_levels)
        stars += level->GetInt("stars");
    return stars;
}

int32_t KCPack::GetPerfectLevelCount() const
{
    int32_t perfect = 0;
    for (const auto& level : m_levels) {
        if (level->GetInt("stars") == kPerfectStars)
            ++perfect;
    }
    return perfect;
}

bool KCPack::TryUnlock(uint32_t stars)
{
    const KCProperty* condition = properties.Find("condition_to_pass");
    // A pack without the property opens at any star count, as does one whose condition is the
    // default 0. The result is also true for a pack that was open already.
    if (condition != nullptr && stars < condition->GetUInt())
        return false;
    properties.SetBool("is_open", true);
    if (!m_levels.empty())
        m_levels.front()->properties.SetBool("is_open", true);
    return true;
}

} // namespace KAV
