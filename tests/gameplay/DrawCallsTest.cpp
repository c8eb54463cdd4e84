// The draw calls of a puzzle frame with the shipped data on the null device: the draw order
// is fixed, so a picture that alternates with another inside one pass breaks the batch each
// time. Every texture must come in one run, except the ear paper and the ear lines: the up
// ear is drawn whole (paper, then its lines) before the left ear, which costs one extra run
// of each.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/KCPlayerManager.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/NullEngine.h"

namespace KAV::testing {
namespace {

// Consecutive draws on one texture, as the device received them.
struct TextureRuns {
    std::vector<const void*> order;    // the texture of each run
    std::map<const void*, int> runsOf; // runs per texture
};

TextureRuns RunsOf(const KCNullRenderDevice::Record& record)
{
    TextureRuns runs;
    for (const auto& draw : record.draws) {
        if (!runs.order.empty() && runs.order.back() == draw.texture)
            continue;
        runs.order.push_back(draw.texture);
        ++runs.runsOf[draw.texture];
    }
    return runs;
}

class DrawCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.Start() >= 0 || g_renderer);
        engine.UseRepositoryAt(std::string(KAV_BUILD_RESOURCES_DIR) + "/");
        for (const char* group : {"data", "data/share/main/other", "data/share/image/gameplay",
                                  "data/share/image/hud", "data/share/font", "pack02"})
            (void)g_resources->LoadGroup(group);
        ASSERT_TRUE(fonts.Load("data/share/font fonts.xml"));
        pugi::xml_document* gameplayFile =
            g_resources->GetXmlByName("data/share/main/other gameplay.xml");
        ASSERT_NE(gameplayFile, nullptr);
        files.LoadXml(gameplayFile->document_element());
        g_resources->ReleaseXml(gameplayFile);
        edition.SetText("inapp", "");
        auto player = std::make_unique<KCPlayer>();
        player->SetItemCount("error", 3);
        KCPlayer* added = players.AddPlayer(std::move(player));
        ASSERT_TRUE(players.SelectPlayer(*added));
        packs.currentPack = &packs.AddPack(std::make_unique<KCPack>(), KCPackManager::kPackList);
        services.dispatcher = &dispatcher;
        services.fonts = &fonts;
        services.packs = &packs;
        services.players = &players;
        services.gameplayFiles = &files;
        services.edition = &edition;
        services.host = &host;
        gameplay = std::make_unique<gcGameplay>(services);
        ASSERT_TRUE(gameplay->LoadSettings());
        ASSERT_TRUE(gameplay->LoadControls());
        gameplay->LoadEffects();
        // Ten by ten in blocks of five: each ear alternates block lines and cell lines.
        ASSERT_TRUE(gameplay->LoadLevel("pack02 001.xml"));
        gameplay->Show();
    }
    void TearDown() override
    {
        if (gameplay) {
            gameplay->Hide();
            gameplay->ClearLevel();
        }
        gameplay.reset();
        fonts.ReleaseTextures();
    }

    // Opens the first filled cell and crosses the first empty one of each row, so the
    // squares and the crosses lie interleaved over the board.
    void PlaySomeMoves()
    {
        gcProcess& board = gameplay->Board();
        for (int32_t row = 0; row < gameplay->Layout().rows; ++row) {
            bool filledDone = false;
            bool emptyDone = false;
            for (int32_t column = 0; column < gameplay->Layout().columns; ++column) {
                const gcElement* cell = board.CellAt(column, row);
                const bool filled = cell->IsFilled();
                if (filled ? filledDone : emptyDone)
                    continue;
                const int32_t tool = filled ? GEElement::FILLED : GEElement::EMPTY;
                if (board.StartSelection(tool, {column, row}, false))
                    (void)board.CommitSelection(tool, false);
                (filled ? filledDone : emptyDone) = true;
            }
        }
    }
    void Frame()
    {
        g_frameDelta = 0.1f;
        (void)gameplay->Update();
        dispatcher.DispatchQueued();
        engine.Device().ForgetDraws();
        (void)g_renderer->BeginFrame();
        gameplay->Draw();
        (void)g_renderer->EndFrame();
    }
    const void* Texture(const G_SPRITE& sprite) const
    {
        return sprite.texture ? sprite.texture->texture : nullptr;
    }

    NullEngine engine;
    KCEventDispatcher dispatcher;
    KCPropertyMap files;
    KCPropertyMap edition;
    KCPackManager packs;
    KCPlayerManager players;
    KCFontManager fonts;
    RecordingHost host;
    gcGameplayServices services;
    std::unique_ptr<gcGameplay> gameplay;
};

TEST_F(DrawCallsTest, EveryTextureOfAFrameIsOneBatchButTheEars)
{
    PlaySomeMoves();
    for (int i = 0; i < 100; ++i)
        Frame(); // the open effects and the bonus texts play out; the last frame is counted
    const KCNullRenderDevice::Record& record = engine.Device().Recorded();
    const TextureRuns runs = RunsOf(record);

    gcAmbientEar& upEar = gameplay->Ambient().UpEar();
    const void* paper = Texture(upEar.background);
    const void* lines = Texture(upEar.stick);
    ASSERT_TRUE(upEar.background.IsBound() && upEar.stick.IsBound()) << "an ear picture is missing";
    EXPECT_EQ(Texture(upEar.stickBlock), lines) << "the two ear lines share one picture";
    EXPECT_EQ(runs.runsOf.count(lines), 1u) << "the ear lines are drawn";
    EXPECT_EQ(Texture(gameplay->Ambient().LeftEar().stick), lines);
    const gcElement* crossed = nullptr;
    for (const gcElement* cell : gameplay->Board().List(gcProcess::kListAll))
        if (cell->opened && !cell->IsFilled())
            crossed = cell;
    ASSERT_NE(crossed, nullptr);
    EXPECT_EQ(runs.runsOf.count(Texture(crossed->cross)), 1u) << "the crosses are drawn";

    for (const auto& [texture, count] : runs.runsOf)
        EXPECT_EQ(count, texture == paper || texture == lines ? 2 : 1);
    EXPECT_EQ(record.draws.size(), runs.runsOf.size() + 2);
}

} // namespace
} // namespace KAV::testing
