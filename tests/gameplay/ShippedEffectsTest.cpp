// The puzzle screen's timed effects on the shipped data: the bonus fly-text's three stages
// and the random sweep over the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/gcBot_ElementsEffect_Random.h"
#include "game/gameplay/gcElement.h"
#include "tests/gameplay/ShippedGameplayFixture.h"

namespace KAV::testing {
namespace {

constexpr float kStep = 0.02f;

class ShippedEffectsTest : public ShippedGameplayFixture {
protected:
    // The first filled cell of the level that pays a bonus; null when there is none.
    gcElement* FirstBonusCell()
    {
        for (gcElement* cell : Gameplay().Board().List(gcProcess::kListFilled))
            if (cell->bonus)
                return cell;
        return nullptr;
    }
    // Opens the cell and plays frames until its bonus coin shows (at most fifty).
    void OpenUntilItsCoinShows(const gcElement& cell)
    {
        gcProcess& board = Gameplay().Board();
        ASSERT_TRUE(board.StartSelection(GEElement::FILLED, {cell.column, cell.row}, false));
        ASSERT_TRUE(board.CommitSelection(GEElement::FILLED, false));
        for (int i = 0; i < 50 && Gameplay().FlyTexts().empty(); ++i)
            Frame(kStep);
        ASSERT_EQ(Gameplay().FlyTexts().size(), 1u);
    }
};

TEST_F(ShippedEffectsTest, ABonusCoinRestsFliesToTheCounterThenTurnsIntoItsFadingAmount)
{
    ASSERT_TRUE(Start());
    const gcElement* bonus = FirstBonusCell();
    ASSERT_NE(bonus, nullptr) << "the shipped level has bonus cells";
    const KS_VECTOR3 cell = bonus->transform.position;
    const int32_t perCell = Gameplay().MoneyPerCell();
    const int32_t perBonus = Gameplay().MoneyPerBonus();
    ASSERT_GT(perBonus, 0);

    ASSERT_NO_FATAL_FAILURE(OpenUntilItsCoinShows(*bonus));
    const GG_EFFECT_BONUS& flyText = *Gameplay().FlyTexts().front();
    EXPECT_EQ(Gameplay().MoneyEarned(), perCell + perBonus) << "earned at once";
    EXPECT_EQ(Gameplay().Ambient().Money(), perCell) << "the counter waits for the coin";

    // Stage 1: the coin plays on the cell.
    EXPECT_FALSE(flyText.textMode);
    EXPECT_FLOAT_EQ(flyText.coin.transform->position.x, cell.x);
    EXPECT_FLOAT_EQ(flyText.coin.transform->position.y, cell.y);

    // Stage 2: it leaves the cell with its trail and reaches the counter.
    const KS_VECTOR2 end = GG_EFFECT_BONUS::Settings().endPosition;
    float flight = 0.0f;
    bool left = false;
    while (!flyText.textMode && flight < 5.0f) {
        Frame(kStep);
        flight += kStep;
        if (!left && flyText.coin.transform->position.x != cell.x) {
            left = true;
            EXPECT_TRUE(flyText.trail.System().emitting) << "the trail follows the coin";
            EXPECT_EQ(Gameplay().Ambient().Money(), perCell);
        }
    }
    ASSERT_TRUE(flyText.textMode) << "the coin never arrived";
    EXPECT_TRUE(left);
    EXPECT_NEAR(flyText.coin.transform->position.x, end.x, 1.0f);
    EXPECT_NEAR(flyText.coin.transform->position.y, end.y, 1.0f);
    EXPECT_EQ(Gameplay().Ambient().Money(), perCell + perBonus);
    EXPECT_NE(flyText.text.find(std::to_wstring(perBonus)), std::wstring::npos);

    // Stage 3: the amount drifts and fades over the text time, then the fly-text goes.
    const float textTime = GG_EFFECT_BONUS::Settings().textTime;
    const uint32_t startAlpha = flyText.font.color >> 24;
    const float startY = flyText.textTransform.position.y;
    for (float t = 0.0f; t < textTime * 0.5f; t += kStep)
        Frame(kStep);
    ASSERT_EQ(Gameplay().FlyTexts().size(), 1u);
    EXPECT_LT(flyText.font.color >> 24, startAlpha);
    EXPECT_GT(flyText.font.color >> 24, 0u);
    EXPECT_NE(flyText.textTransform.position.y, startY);
    for (int i = 0; i < 200 && !Gameplay().FlyTexts().empty(); ++i)
        Frame(kStep);
    EXPECT_TRUE(Gameplay().FlyTexts().empty());
}

TEST_F(ShippedEffectsTest, ACoinStillFlyingWhenTheLevelIsLeftEndsWithItAndPaysNothingLater)
{
    struct Case {
        const char* wayOut;
        void (*leave)(gcGameplay&);
    };
    const Case cases[] = {
        {"close", [](gcGameplay& gameplay) { (void)gameplay.CloseLevel(); }},
        {"restart", [](gcGameplay& gameplay) { gameplay.Restart(); }},
        {"another level", [](gcGameplay& gameplay) { (void)gameplay.LoadLevel("pack02 002.xml"); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Start());
        const gcElement* bonus = FirstBonusCell();
        ASSERT_NE(bonus, nullptr);
        ASSERT_NO_FATAL_FAILURE(OpenUntilItsCoinShows(*bonus));

        c.leave(Gameplay());
        EXPECT_TRUE(Gameplay().FlyTexts().empty()) << c.wayOut;
        if (!Gameplay().IsLoaded()) {
            ASSERT_TRUE(Start("pack02 002.xml"));
        }
        Frames(50, kStep * 5);
        EXPECT_TRUE(Gameplay().FlyTexts().empty()) << c.wayOut;
        EXPECT_EQ(Gameplay().Ambient().Money(), 0) << c.wayOut << ": the next level starts at 0";
        EXPECT_EQ(Gameplay().MoneyEarned(), 0) << c.wayOut;
        (void)Gameplay().CloseLevel();
    }
}

TEST_F(ShippedEffectsTest, ARandomSweepPlaysWholePassesUntilItsTotalTimeHasPassed)
{
    ASSERT_TRUE(Start());
    gcProcess& board = Gameplay().Board();
    gcElement* first = board.CellAt(1, 2);
    gcElement* second = board.CellAt(3, 4);
    // Two cells, one started per second, for a total of 3 seconds: the first pass ends at
    // 2 s (within the total, so another pass), the second at 4 s, and then it stops.
    Gameplay().ExecuteCommand("process::effect_start::random::cell::1 2|3 4::3::0::1::glow");
    ASSERT_FALSE(board.Effects().IsEmpty());
    int startsOfFirst = 0;
    int startsOfSecond = 0;
    float finishedAt = -1.0f;
    const float step = 0.05f;
    for (float t = step; t < 8.0f && finishedAt < 0.0f; t += step) {
        Frame(step);
        for (auto [cell, starts] : {std::pair{first, &startsOfFirst}, {second, &startsOfSecond}})
            if (cell->effect.playing) {
                ++*starts;
                cell->StopEffect(); // so the next start shows
            }
        if (board.Effects().IsEmpty())
            finishedAt = t;
    }
    // Each cell in each pass, but the sweep's end clears the effects in the very tick that
    // starts the second pass's last cell, so that one never shows.
    EXPECT_EQ(startsOfFirst + startsOfSecond, 3);
    EXPECT_GE(startsOfFirst, 1);
    EXPECT_GE(startsOfSecond, 1);
    EXPECT_NEAR(finishedAt, 4.0f, 2 * step);
    EXPECT_FALSE(first->effect.playing);
    EXPECT_FALSE(second->effect.playing);
}

} // namespace
} // namespace KAV::testing
