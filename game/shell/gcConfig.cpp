/*
 * Fills three property maps from the game's XML files and keeps the user's own settings file.
 * LoadSettings has to run before LoadEdition, which picks the edition by a setting and then reads
 * the gameplay file that edition names. The documents fetched from g_resources are released as
 * soon as their values are in a map. A missing one is fatal, whereas trouble with the user's file
 * is passed over.
 */
#include "game/shell/gcConfig.h"

#include "engine/platform/FatalLoadError.h"
#include "engine/app/KCEngine.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/KIPlatform.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/services/SavedXmlFile.h"
#include "game/shell/gcServices.h"

namespace KAV {

namespace {

constexpr int kMobilePlatformFirst = 2;
constexpr int kMobilePlatformLast = 3;

// The parsed document with one reference held, or the fatal load error under `errorName`.
pugi::xml_document& RequireXml(const std::string& resourceName, const std::string& errorName)
{
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(resourceName) : nullptr;
    // The dereference below relies on FatalLoadError not returning.
    if (!document)
        FatalLoadError(errorName);
    return *document;
}

[[nodiscard]] bool IsOneFolderName(const std::string& name)
{
    // Both kinds of slash are refused on every platform, so "a\b" fails even where a backslash is
    // legal in a name.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// The setting when it names one folder; otherwise the default, so a setting such as
// "../x" can never move the user files out of the user's data folder.
std::string FolderNameSetting(const KCPropertyMap& settings, const char* key, const char* fallback)
{
    std::string name = TextOf(settings, key);
    if (IsOneFolderName(name))
        return name;
    ReportStatus(std::string("The setting \"") + key + "\" is not a folder name; using \"" +
                 fallback + "\" for the user folder");
    return fallback;
}

} // namespace

std::string TextOf(const KCPropertyMap& map, const std::string& key)
{
    const KCProperty* property = map.Find(key);
    return property ? property->GetText() : std::string();
}

int IntOf(const KCPropertyMap& map, const std::string& key)
{
    const KCProperty* property = map.Find(key);
    return property ? property->GetInt() : 0;
}

gcConfig& gcConfig::Instance()
{
    static gcConfig config;
    return config;
}

gcConfig::gcConfig() : services(std::make_unique<gcServices>())
{}

// Defined here because the unique_ptr can only delete gcServices where that type is complete.
gcConfig::~gcConfig() = default;

void gcConfig::LoadSettings()
{
    pugi::xml_document& document = RequireXml(kSettingsName, kSettingsName);
    settings.LoadXml(document.document_element());
    g_resources->ReleaseXml(&document);
}

bool gcConfig::LoadEdition()
{
    pugi::xml_document& editions = RequireXml(kEditionsName, kEditionsName);
    const std::string wanted = TextOf(settings, "edition");
    bool found = false;
    for (const pugi::xml_node candidate : editions.document_element().children()) {
        if (candidate.type() != pugi::node_element)
            continue;
        // Nothing is removed: what earlier editions set stays unless this one sets it.
        edition.LoadXml(candidate);
        // The type is looked up in the merged map, not in the candidate alone. With no "edition"
        // setting, `wanted` is empty and a first edition without a "type" matches.
        if (TextOf(edition, "type") == wanted) {
            found = true;
            break;
        }
    }
    g_resources->ReleaseXml(&editions);

    // This also runs when no type matched. The map then holds all the editions merged, the last
    // one winning, and the gameplay file comes from that mix; only the return value tells the
    // caller.
    pugi::xml_document& gameplayFile = RequireXml(TextOf(edition, "gameplay"), kGameplayErrorName);
    gameplay.LoadXml(gameplayFile.document_element());
    g_resources->ReleaseXml(&gameplayFile);
    return found;
}

std::string gcConfig::GetUserFolder() const
{
    const std::string dataFolder = GetPlatform() ? GetPlatform()->UserDataFolder() : std::string();
    // Without a data folder the path would start at the file system's root.
    if (dataFolder.empty())
        return {};
    return dataFolder + "/" + FolderNameSetting(settings, "company", kDefaultCompany) + "/" +
           FolderNameSetting(settings, "product", kDefaultProduct) + "/";
}

bool gcConfig::ReadUserFullscreen()
{
    const std::string folder = GetUserFolder();
    if (folder.empty())
        return false;
    const std::string path = folder + kUserSettingsFile;
    if (!IsRegularFile(path))
        return false;
    pugi::xml_document document;
    if (document.load_file(path.c_str())) {
        // A separate map takes the user's file, so of everything SaveGameSettings wrote only
        // "fullscreen" comes back; the other settings stay as the game's own game.xml gave them.
        KCPropertyMap user;
        user.LoadXml(document.document_element());
        if (const KCProperty* fullscreen = user.Find("fullscreen"))
            settings.SetText("fullscreen", fullscreen->GetText());
    }
    return true;
}

void gcConfig::SaveGameSettings() const
{
    const std::string folder = GetUserFolder();
    if (folder.empty())
        return;
    if (!IsDirectory(folder))
        CreateDirectoryTree(folder);
    pugi::xml_document document;
    // The root's name does not matter for reading back, since ReadUserFullscreen takes whatever
    // the document element is.
    settings.SaveXml(document.append_child("game"));
    SaveXmlReplacing(document, folder + kUserSettingsFile, "\t");
}

void gcConfig::SetFullscreenSetting(bool fullscreen)
{
    settings.SetBool("fullscreen", fullscreen);
}

int gcConfig::PlatformNumber() const
{
    return PlatformFromLetter(TextOf(edition, "platform"));
}

KCTrophyManager* gcConfig::GetTrophyManager() const
{
    return services ? &services->trophyManager : nullptr;
}

bool gcConfig::IsMobilePlatform() const
{
    // Before LoadEdition the edition map is empty and the number is 0, so the answer is false
    // until the edition has been read.
    const int platform = PlatformNumber();
    return platform >= kMobilePlatformFirst && platform <= kMobilePlatformLast;
}

} // namespace KAV
