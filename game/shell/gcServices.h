#pragma once
// The object that owns the game's application services. Members are declared in the order
// in which they are built, so they are destroyed in reverse: the language manager first,
// the store catalogue last. The game object is not owned: it outlives the services.

#include <string>

#include "engine/app/KCLanguageManager.h"
#include "engine/app/KCSoundLibrary.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCStringTable.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCLeaderboardTable.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayerManager.h"
#include "engine/services/KCStoreCatalogue.h"
#include "engine/services/KCTrophyManager.h"

namespace KAV {

class gcGame;

class gcServices {
public:
    // The volume of both sound groups while no player is current.
    static constexpr float kDefaultVolume = 0.8f;

    // The window manager plays its click sounds through PlaySoundCallback; the trophy list
    // announces unlocks through the dispatcher.
    gcServices();
    ~gcServices();
    gcServices(const gcServices&) = delete;
    gcServices& operator=(const gcServices&) = delete;

    KCStoreCatalogue storeCatalogue;
    KCStringTable stringTable;
    KCWindowManager windowManager;
    KCPackManager packManager;
    // Playlist off, 1 s interval until the game's music starts.
    KCSoundLibrary soundLibrary;
    KCPlayerManager playerManager;
    KCFontManager fontManager;
    KCTrophyManager trophyManager;
    KCLeaderboardTable leaderboardTable;
    // Made by AppInit; never deleted here.
    gcGame* game = nullptr;
    KCEventDispatcher eventDispatcher;
    // True when no user game.xml existed at start-up.
    bool firstRun = false;
    KCLanguageManager languageManager;
};

// Volume 0 for the groups "music" and "sounds" (each when it exists).
void MuteSoundGroups(gcServices& services);
// "music" takes the current player's music volume, "sounds" its sound volume; 0.8 for
// both without a current player.
void ApplyPlayerVolumes(gcServices& services);
// The window manager's click-sound hook: the user data is the services object, the name an
// entry of the group "sounds". An empty name plays nothing.
void PlaySoundCallback(intptr_t services, const std::string& name);

} // namespace KAV
