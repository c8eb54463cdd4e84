#pragma once
// The game's configuration: the settings of game.xml (and the user's full-screen choice),
// the chosen edition and its gameplay file, the user folder, and the services object.
// Built on first use in the init hook, before the loader thread starts; main thread only
// apart from the loader thread's reads during loading.

#include <memory>
#include <string>

#include "engine/core/KCPropertyMap.h"

namespace KAV {

class KCTrophyManager;
class gcServices;

// An absent key reads as the empty text and as 0: the rule for every optional setting.
[[nodiscard]] std::string TextOf(const KCPropertyMap& map, const std::string& key);
[[nodiscard]] int IntOf(const KCPropertyMap& map, const std::string& key);

class gcConfig {
public:
    static constexpr const char* kSettingsName = "game.xml";
    static constexpr const char* kEditionsName = "data/share/main/other editions.xml";
    static constexpr const char* kGameplayErrorName = "edition.gameplay";
    static constexpr const char* kUserSettingsFile = "game.xml";
    // Used in place of a "company" or "product" setting that is not one plain folder name.
    static constexpr const char* kDefaultCompany = "KavGames";
    static constexpr const char* kDefaultProduct = "Nonograms";

    // The one configuration object of the run (destroyed at process exit).
    static gcConfig& Instance();

    // Empty maps and a fresh services object. Tests make their own.
    gcConfig();
    ~gcConfig();
    gcConfig(const gcConfig&) = delete;
    gcConfig& operator=(const gcConfig&) = delete;

    // game.xml (by bare name, the resource root first) into `settings`. A missing or
    // malformed file is the fatal load error "game.xml".
    void LoadSettings();
    // Reads the editions file into `edition` up to the first edition whose "type" is the
    // setting "edition" (earlier editions lend it the keys it does not set), then the
    // edition's gameplay file into `gameplay`. True when the type was found. A missing or
    // malformed editions or gameplay file is a fatal load error.
    [[nodiscard]] bool LoadEdition();

    // The user's application-data folder, then company and product, each followed by "/".
    [[nodiscard]] std::string GetUserFolder() const;
    // Takes "fullscreen" from the user's game.xml. False (nothing changed) when there is
    // no such file: the first run. A file that does not parse or lacks the key leaves the
    // setting as game.xml gave it.
    bool ReadUserFullscreen();
    // Writes every setting to the user's game.xml (tab-indented, booleans as "1"/"0"),
    // creating the folder when needed. Failures are not reported.
    void SaveGameSettings() const;
    // Only the setting: the video mode stays.
    void SetFullscreenSetting(bool fullscreen);

    // The edition's platform number (by the first letter of "platform"): O 1, I 2, A 3, else 0.
    [[nodiscard]] int PlatformNumber() const;
    // The touch platforms, 2 and 3.
    [[nodiscard]] bool IsMobilePlatform() const;
    // The services object's trophy list; null once the services are gone.
    [[nodiscard]] KCTrophyManager* GetTrophyManager() const;

    KCPropertyMap settings;
    KCPropertyMap gameplay;
    KCPropertyMap edition;
    // Made with the configuration, deleted by AppShutdown (which clears the pointer).
    std::unique_ptr<gcServices> services;
};

} // namespace KAV
