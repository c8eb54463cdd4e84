#pragma once
// One level of a pack: its grid item, the level file it is bound to ("path"), the player's
// progress on it, and the tutorial step windows that belong to it.

#include <deque>
#include <string>

#include "engine/services/KCPagesItemData.h"

namespace KAV {

class KCLevel : public KCPagesItemData {
public:
    static constexpr float kNoTime = 9999.0f;

    // A level with the default properties only (index -1).
    KCLevel();
    // The grid's item factory: the item element at that place.
    KCLevel(const pugi::xml_node& node, int32_t index);
    ~KCLevel() override;

    // Unmounts the tutorial folder's group, when there is one.
    void Unload() override;
    // Lists the files of the folder (a resource-root relative path; `resourceRoot` is the
    // folder it is relative to, "" for the current one); when there is at least one, they
    // become the tutorial resources and the folder is mounted as a resource group.
    void ScanTutorialFolder(const std::string& folder, const std::string& resourceRoot);

    // The folder of the tutorial files, empty when the level has none.
    std::string tutorialFolder;
    // Resource names of the tutorial files: the folder, a blank and the file name.
    std::deque<std::string> tutorialResources;

private:
    void SetDefaultProperties();
};

} // namespace KAV
