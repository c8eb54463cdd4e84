/*
 * Builds what the game needs before its loading screen can run, and takes it down again at the
 * end. AppInit creates the services, mounts the data groups, reads settings and edition, loads
 * texts and ear sprites, and only then makes the game object. AppShutdown lets the game shut down
 * first, while the services it uses still exist, and destroys those services last.
 */
#include "game/shell/AppStartup.h"

#include <vector>

#include "engine/app/KCEngine.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/DataFolders.h"
#include "game/shell/ScreenEars.h"
#include "game/shell/ScreenMode.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"

namespace KAV {

namespace {

constexpr const char* kLanguageBasePath = "data/";
// The language of the store builds, whose texts come with the platform.
constexpr const char* kPlatformLanguage = "no locale";

// Every game object the run made. The game object lives until the process ends: its
// destructor would reach into services that are gone by then.
std::vector<gcGame*>& MadeGames()
{
    // The vector is never deleted either, so no destructor touches the list at process exit.
    static auto* games = new std::vector<gcGame*>;
    return *games;
}

void MountDataGroups(const std::string& resourceRoot)
{
    MountResourceGroup("");
    MountResourceGroup("data");
    MountDataFolders(resourceRoot);
}

// Groups go in the reverse of their mounting order, with unused resources purged before and after.
void UnmountDataGroups()
{
    if (g_resources)
        g_resources->PurgeUnused();
    UnmountDataFolders();
    UnmountResourceGroup("data");
    UnmountResourceGroup("");
    if (g_resources)
        g_resources->PurgeUnused();
}

void LoadLanguage(gcConfig& config)
{
    KCLanguageManager& languages = config.services->languageManager;
    languages.Unload();
    languages.SetBasePath(kLanguageBasePath);
    languages.SetApplicationName(std::string(kApplicationId));
    const std::string language = TextOf(config.settings, "lang");
    languages.SetFallbackLanguage(language);
    languages.SetDefaultLanguage(language);
    languages.LoadDefaultStrings(config.services->stringTable);
}

} // namespace

// A false return leaves the services and mounted groups in place; AppShutdown releases them.
bool AppInit(gcConfig& config, const std::string& resourceRoot)
{
    if (g_engine)
        g_engine->letterbox = true;
    if (!config.services)
        config.services = std::make_unique<gcServices>();
    MountDataGroups(resourceRoot);

    config.LoadSettings();
    if (!config.LoadEdition()) {
        ShowLoadErrorBox(gcConfig::kEditionsName);
        return false;
    }
    // Must precede LoadLanguage, which reads "lang" for both the default and the fallback
    // language. On a platform other than 0 this replaces whatever the settings held.
    if (config.PlatformNumber() != 0)
        config.settings.SetText("lang", kPlatformLanguage);
    LoadLanguage(config);

    if (!LoadEarSprites()) {
        ShowLoadErrorBox(kEarSpritesName);
        return false;
    }
    // No stored fullscreen choice to read counts as a first run.
    config.services->firstRun = !config.ReadUserFullscreen();
    ApplyFullscreen(config);

    auto* game = new gcGame(config, resourceRoot);
    MadeGames().push_back(game);
    config.services->game = game;
    return true;
}

bool AppInit()
{
    return AppInit(gcConfig::Instance(), GetResourcePaths().resourceRoot);
}

void AppShutdown(gcConfig& config)
{
    DeleteEarSprites();
    // Null when AppInit never ran or a shutdown already happened; the unmounting below still runs
    // then.
    if (gcServices* services = config.services.get()) {
        if (services->game)
            services->game->Shutdown();
        services->windowManager.DestroyAllWindows();
        services->packManager.UnloadAll();
        services->languageManager.Unload();
    }
    UnmountDataGroups();
    config.services.reset();
}

void AppShutdown()
{
    AppShutdown(gcConfig::Instance());
}

} // namespace KAV
