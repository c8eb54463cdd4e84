// Frame cost of the puzzle screen: a 25 by 25 level played by script on the null backend.

#include "bench/PuzzleRun.h"

#include "bench/Percentile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/KCEngine.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/platform/null/KCNullPlatform.h"
#include "engine/platform/null/KCNullRenderDevice.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/KCPlayerManager.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"

namespace KAV::bench {

namespace {

constexpr int kFrames = 1000;
constexpr int kFramesPerRow = 30;
constexpr float kFrameStep = 1.0f / 60.0f;

// Opens every filled run of one row with the square, as a player's drags would.
void OpenRow(gcProcess& board, int32_t row, int32_t columns)
{
    int32_t column = 0;
    while (column < columns) {
        const gcElement* cell = board.CellAt(column, row);
        if (!cell || !cell->IsFilled()) {
            ++column;
            continue;
        }
        const int32_t start = column;
        while (column < columns && board.CellAt(column, row)->IsFilled())
            ++column;
        if (board.StartSelection(GEElement::FILLED, {start, row}, false)) {
            (void)board.ExtendSelection(GEElement::FILLED, {column - 1, row}, false);
            (void)board.CommitSelection(GEElement::FILLED, false);
        }
    }
}

} // namespace

int RunPuzzle(const std::string& levelName)
{
    KCNullPlatform platform;
    SetPlatform(&platform);
    KCEngine::Init();
    if (KCEngine::Start("") < 0 && !g_renderer) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    KS_RESOURCE_PATHS paths;
    paths.startFolder = paths.resourceRoot = paths.currentFolder = KAV_BUILD_RESOURCES_DIR;
    delete g_resources;
    g_resources = new KCResourceManager(paths);
    for (const char* group : {"data", "data/share/main/other", "data/share/image/gameplay",
                              "data/share/image/hud", "data/share/font", "pack06"})
        (void)g_resources->LoadGroup(group);

    KCEventDispatcher dispatcher;
    KCFontManager fonts;
    (void)fonts.Load("data/share/font fonts.xml");
    KCPropertyMap files;
    pugi::xml_document* gameplayFile =
        g_resources->GetXmlByName("data/share/main/other gameplay.xml");
    if (!gameplayFile) {
        std::fprintf(stderr, "no gameplay file under %s\n", KAV_BUILD_RESOURCES_DIR);
        return 1;
    }
    files.LoadXml(gameplayFile->document_element());
    g_resources->ReleaseXml(gameplayFile);
    KCPropertyMap edition;
    edition.SetText("inapp", "");
    KCPackManager packs;
    KCPlayerManager players;
    auto player = std::make_unique<KCPlayer>();
    player->SetItemCount("error", 1000);
    KCPlayer* current = players.AddPlayer(std::move(player));
    (void)players.SelectPlayer(*current);
    auto pack = std::make_unique<KCPack>();
    KCPack& kept = packs.AddPack(std::move(pack), KCPackManager::kPackList);
    packs.currentPack = &kept;

    gcGameplayHost host;
    gcGameplayServices services;
    services.dispatcher = &dispatcher;
    services.fonts = &fonts;
    services.packs = &packs;
    services.players = &players;
    services.gameplayFiles = &files;
    services.edition = &edition;
    services.host = &host;
    {
        gcGameplay gameplay(services);
        (void)gameplay.LoadSettings();
        (void)gameplay.LoadControls();
        gameplay.LoadEffects();
        if (!gameplay.LoadLevel(levelName)) {
            std::fprintf(stderr, "the level %s did not load\n", levelName.c_str());
            return 1;
        }
        gameplay.Show();
        const int32_t rows = gameplay.Layout().rows;
        const int32_t columns = gameplay.Layout().columns;
        KCNullRenderDevice& device = *platform.Device();

        std::vector<double> frameMs;
        std::vector<int> drawCalls;
        std::vector<int> textureChanges;
        std::vector<int> distinctTextures;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % kFramesPerRow == 0 && frame / kFramesPerRow < rows)
                OpenRow(gameplay.Board(), frame / kFramesPerRow, columns);
            // The pointer sweeps across the board.
            g_input->mouseX = static_cast<int>(gameplay.Layout().cellOriginX) + (frame * 7) % 500;
            g_input->mouseY = static_cast<int>(gameplay.Layout().cellOriginY) + (frame * 3) % 500;
            device.ForgetDraws();
            const int before = device.Recorded().drawsReceived;
            const auto start = std::chrono::steady_clock::now();
            g_frameDelta = kFrameStep;
            (void)gameplay.OnMouseMove();
            (void)gameplay.Update();
            dispatcher.DispatchQueued();
            (void)g_renderer->BeginFrame();
            gameplay.Draw();
            (void)g_renderer->EndFrame();
            const auto end = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            drawCalls.push_back(device.Recorded().drawsReceived - before);
            int changes = 0;
            std::vector<const void*> seen;
            const void* last = nullptr;
            for (const auto& draw : device.Recorded().draws) {
                if (draw.texture != last)
                    ++changes;
                last = draw.texture;
                if (std::find(seen.begin(), seen.end(), draw.texture) == seen.end())
                    seen.push_back(draw.texture);
            }
            textureChanges.push_back(changes);
            distinctTextures.push_back(static_cast<int>(seen.size()));
        }
        auto toDouble = [](const std::vector<int>& values) {
            return std::vector<double>(values.begin(), values.end());
        };
        std::printf("puzzle frame, %s (%d by %d), %d frames on the null backend\n",
                    levelName.c_str(), columns, rows, kFrames);
        std::printf("  update + draw: median %.3f ms, 99th percentile %.3f ms (goal < 0.5 ms)\n",
                    Percentile(frameMs, 50), Percentile(frameMs, 99));
        std::printf("  draw calls per frame: median %.0f, max %.0f\n",
                    Percentile(toDouble(drawCalls), 50), Percentile(toDouble(drawCalls), 100));
        std::printf("  texture changes per frame: median %.0f, max %.0f; distinct textures: "
                    "median %.0f\n",
                    Percentile(toDouble(textureChanges), 50),
                    Percentile(toDouble(textureChanges), 100),
                    Percentile(toDouble(distinctTextures), 50));
        std::printf("  won: %s\n", gameplay.IsFinished() ? "yes" : "no");
        gameplay.Hide();
        gameplay.ClearLevel();
    }
    fonts.ReleaseTextures();
    KCEngine::Shutdown();
    SetPlatform(nullptr);
    return 0;
}

} // namespace KAV::bench
