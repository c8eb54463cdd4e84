#pragma once
// The puzzle screen on the null platform, as the gameplay tests, the draw-call test and the
// puzzle benchmark all set it up: the managers the screen is handed, one player, one pack,
// and the gameplay object built over them. The data is either the game's own, as the build
// lays it out (MountShippedData), or a test's own files named in `files`.
//
// The engine must be started (on the null platform) before and stopped after the rig.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/KCStringTable.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/KCPlayerManager.h"
#include "game/gameplay/gcGameplay.h"

namespace KAV::testing {

class GameplayRig {
public:
    // The groups of the shipped data the puzzle screen reads, besides its pack's.
    static constexpr const char* kShippedGroups[] = {"data", "data/en", "data/share/main/other",
                                                    "data/share/image/gameplay",
                                                    "data/share/image/hud", "data/share/font"};

    explicit GameplayRig(gcGameplayHost* host)
    {
        edition.SetText("inapp", "");
        services.dispatcher = &dispatcher;
        services.fonts = &fonts;
        services.strings = &strings;
        services.packs = &packs;
        services.players = &players;
        services.gameplayFiles = &files;
        services.edition = &edition;
        services.host = host;
    }
    ~GameplayRig()
    {
        if (gameplay) {
            gameplay->Hide();
            gameplay->ClearLevel();
        }
        gameplay.reset();
        fonts.ReleaseTextures();
    }
    GameplayRig(const GameplayRig&) = delete;
    GameplayRig& operator=(const GameplayRig&) = delete;

    // Points the repository at the build's Resources/ (ending in "/"), mounts the screen's
    // groups and the pack's, the fonts, the English texts, and the edition's gameplay file as
    // `files`. The missing piece when something could not be had, else empty.
    std::string MountShippedData(const std::string& resourcesRoot, const std::string& packGroup)
    {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = resourcesRoot;
        delete g_resources;
        g_resources = new KCResourceManager(paths);
        for (const char* group : kShippedGroups)
            (void)g_resources->LoadGroup(group);
        (void)g_resources->LoadGroup(packGroup);
        if (!fonts.Load("data/share/font fonts.xml"))
            return "the fonts under " + resourcesRoot;
        pugi::xml_document* texts = g_resources->GetXmlByName("data/en strings.xml");
        if (!texts)
            return "the English texts under " + resourcesRoot;
        strings.Load(*texts);
        g_resources->ReleaseXml(texts);
        pugi::xml_document* gameplayFile =
            g_resources->GetXmlByName("data/share/main/other gameplay.xml");
        if (!gameplayFile)
            return "the gameplay file under " + resourcesRoot;
        files.LoadXml(gameplayFile->document_element());
        g_resources->ReleaseXml(gameplayFile);
        return {};
    }

    // The current player, allowed that many errors.
    KCPlayer& AddPlayer(int32_t allowedErrors)
    {
        auto player = std::make_unique<KCPlayer>();
        player->SetItemCount("error", allowedErrors);
        KCPlayer* added = players.AddPlayer(std::move(player));
        (void)players.SelectPlayer(*added);
        return *added;
    }
    // The current pack (of the pack list when none is given), its first level current.
    KCPack& AddPack(std::unique_ptr<KCPack> pack = std::make_unique<KCPack>(),
                    int32_t list = KCPackManager::kPackList)
    {
        KCPack& kept = packs.AddPack(std::move(pack), list);
        packs.currentPack = &kept;
        if (!kept.GetLevels().empty())
            kept.currentLevel = kept.GetLevels().front().get();
        return kept;
    }

    // The gameplay object with its settings, effects and HUD controls read.
    bool BuildGameplay()
    {
        gameplay = std::make_unique<gcGameplay>(services);
        if (!gameplay->LoadSettings())
            return false;
        gameplay->LoadEffects();
        return gameplay->LoadControls();
    }
    // Loads the level and shows the screen, as the game does when a level starts.
    bool StartLevel(const std::string& levelName)
    {
        if (!gameplay->LoadLevel(levelName))
            return false;
        gameplay->Show();
        return true;
    }

    // One update of dt seconds, then the queued events.
    void Update(float dt)
    {
        g_frameDelta = dt;
        (void)gameplay->Update();
        dispatcher.DispatchQueued();
    }
    void Draw()
    {
        (void)g_renderer->BeginFrame();
        gameplay->Draw();
        (void)g_renderer->EndFrame();
    }

    KCEventDispatcher dispatcher;
    KCPropertyMap files;
    KCPropertyMap edition;
    KCPackManager packs;
    KCPlayerManager players;
    KCFontManager fonts;
    KCStringTable strings;
    gcGameplayServices services;
    std::unique_ptr<gcGameplay> gameplay;
};

} // namespace KAV::testing
