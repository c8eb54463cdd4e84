/*
 * Gives a level its starting properties and looks after its tutorial folder. ScanTutorialFolder
 * lists and mounts the folder, and Unload later unmounts what was recorded there.
 */
#include "engine/services/KCLevel.h"

#include "engine/resources/FileSystem.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

KCLevel::KCLevel()
{
    SetDefaultProperties();
}

KCLevel::KCLevel(const pugi::xml_node& node, int32_t itemIndex) : KCPagesItemData(node, itemIndex)
{
    // Runs after the base constructor, so for these keys the defaults win over anything set from
    // the node.
    SetDefaultProperties();
}

KCLevel::~KCLevel() = default;

void KCLevel::SetDefaultProperties()
{
    properties.SetText("name", "empty");
    properties.SetText("path", "");
    properties.SetBool("is_open", false);
    properties.SetUInt("score", 0);
    properties.SetUInt("stars", 0);
    properties.SetInt("number", 0);
    properties.SetFloat("time", kNoTime);
    properties.SetUInt("play_count", 0);
}

void KCLevel::Unload()
{
    if (!tutorialFolder.empty())
        UnmountResourceGroup(tutorialFolder.c_str());
}

void KCLevel::ScanTutorialFolder(const std::string& folder, const std::string& resourceRoot)
{
    const std::string fullPath = resourceRoot + folder;
    if (!IsDirectory(fullPath))
        return;
    const std::vector<std::string> files = ListDirectory(fullPath);
    for (const std::string& file : files)
        tutorialResources.push_back(folder + " " + file);
    // An empty folder is neither mounted nor recorded, so tutorialFolder stays empty and Unload
    // has nothing to unmount.
    if (files.empty())
        return;
    MountResourceGroup(folder.c_str());
    tutorialFolder = folder;
}

} // namespace KAV
