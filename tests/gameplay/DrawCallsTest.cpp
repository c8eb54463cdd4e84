// The draw calls of a puzzle frame with the shipped data on the null device: the draw order
// is fixed, so a picture that alternates with another inside one pass breaks the batch each
// time. Every texture must come in one run, except the ear paper and the ear lines: the up
// ear is drawn whole (paper, then its lines) before the left ear, which costs one extra run
// of each.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/gameplay/ShippedGameplayFixture.h"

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

class DrawCallsTest : public ShippedGameplayFixture {
protected:
    void SetUp() override
    {
        ShippedGameplayFixture::SetUp();
        // Ten by ten in blocks of five: each ear alternates block lines and cell lines.
        ASSERT_TRUE(Start("pack02 001.xml"));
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
    const void* Texture(const G_SPRITE& sprite) const
    {
        return sprite.texture ? sprite.texture->texture : nullptr;
    }
    std::unique_ptr<gcGameplay>& gameplay = rig.gameplay;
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
