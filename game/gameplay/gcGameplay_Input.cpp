// The gameplay's input, its reactions to the cell events, the hint request and the bonus
// fly-texts.

#include <algorithm>

#include "engine/core/KCEventDispatcher.h"
#include "engine/scene/KC_BOT_COLOR_KS.h"
#include "engine/scene/KC_BOT_MOVE_ON.h"
#include "engine/scene/KC_BOT_MOVE_QUADBEZIER.h"
#include "engine/scene/KC_BOT_SLEEP.h"
#include "engine/services/KCPlayer.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"

namespace KAV {

namespace {

[[nodiscard]] bool IsPlayButton(int32_t button)
{
    return button == MOUSE_LEFT || button == MOUSE_RIGHT;
}

// A null list counts as 0 and null entries are skipped. A cell is wrong when its openedRight flag
// is not set.
[[nodiscard]] uint32_t CountWrong(const std::vector<gcElement*>* cells)
{
    if (!cells)
        return 0;
    return static_cast<uint32_t>(std::count_if(
        cells->begin(), cells->end(), [](const gcElement* c) { return c && !c->openedRight; }));
}

} // namespace

// --- input -----------------------------------------------------------------------------------

int32_t gcGameplay::OnMouseDown(int32_t button)
{
    // Keys and the middle button play no part on the board.
    if (!IsPlayButton(button) || !m_loaded || m_paused || IsInputBlocked())
        return 0;
    // Pressing both buttons together cancels the selection. The entries are read as signed bytes,
    // so a value of -1 does not count as held. If there was nothing to reset, the press goes on as
    // a normal one.
    if (g_input && g_input->keys[MOUSE_LEFT] != 0 && g_input->keys[MOUSE_RIGHT] != 0 &&
        static_cast<int8_t>(g_input->keys[MOUSE_LEFT]) >= 1 &&
        static_cast<int8_t>(g_input->keys[MOUSE_RIGHT]) >= 1 && m_board->ResetSelection(false))
        return gcControl_Base::kInputTaken;
    (void)m_controls->OnMouseDown(button);
    (void)m_board->PressAt(ToolForButton(button));
    // An ordinary press reports 0 even when the board used it. Only the cancelled selection above
    // is reported as taken.
    return 0;
}

int32_t gcGameplay::OnMouseUp(int32_t button)
{
    // The same conditions as for a press, so a button released during a pause or a blocked phase
    // commits nothing.
    if (!IsPlayButton(button) || !m_loaded || m_paused || IsInputBlocked())
        return 0;
    (void)m_controls->OnMouseUp(button);
    (void)m_board->CommitSelection(ToolForButton(button), false);
    return 0;
}

int32_t gcGameplay::OnMouseMove()
{
    // Blocked input does not stop movement: controls and board still follow the mouse while, for
    // example, a hint flies. Only a pause or a missing level does.
    if (!m_loaded || m_paused)
        return -1;
    (void)m_controls->OnMouseMove();
    if (g_mousePos) {
        const auto x = static_cast<float>(g_mousePos[0]);
        const auto y = static_cast<float>(g_mousePos[1]);
        // The edges belong to the board: with an origin of 100 and a width of 300, x counts as
        // inside from 100 up to and including 400.
        const bool over = x >= m_layout.cellOriginX &&
                          x <= m_layout.cellOriginX + static_cast<float>(m_layout.boardWidth) &&
                          y >= m_layout.cellOriginY &&
                          y <= m_layout.cellOriginY + static_cast<float>(m_layout.boardHeight);
        SetMouseOverBoard(over);
    }
    (void)m_board->DragTo(ToolForHeldButton());
    return -1;
}

// With the square chosen, left means FILLED and right EMPTY. With the other tool the two swap. A
// button that is neither gives FILLED.
int32_t gcGameplay::ToolForButton(int32_t button) const
{
    const int32_t primary =
        m_controls->IsPrimaryToolSquare() ? GEElement::FILLED : GEElement::EMPTY;
    const int32_t secondary = primary == GEElement::FILLED ? GEElement::EMPTY : GEElement::FILLED;
    if (button == MOUSE_LEFT)
        return primary;
    if (button == MOUSE_RIGHT)
        return secondary;
    return GEElement::FILLED;
}

// Chooses the tool from the two button entries. A left entry of -1 gives the right button's tool.
// At 0 the right one wins only from 1 upwards. Above that the larger entry wins and a tie goes to
// the right: (2, 1) gives the left button's tool, (1, 1) the right one's.
int32_t gcGameplay::ToolForButtonEntries(int8_t left, int8_t right) const
{
    const int32_t primary = ToolForButton(MOUSE_LEFT);
    const int32_t secondary = ToolForButton(MOUSE_RIGHT);
    if (left == -1)
        return secondary;
    if (left == 0)
        return right >= 1 ? secondary : primary;
    if (right == -1)
        return primary;
    return right >= left ? secondary : primary;
}

int32_t gcGameplay::ToolForHeldButton() const
{
    // Without an input state the move is treated as one with the left button.
    if (!g_input)
        return ToolForButton(MOUSE_LEFT);
    return ToolForButtonEntries(static_cast<int8_t>(g_input->keys[MOUSE_LEFT]),
                                static_cast<int8_t>(g_input->keys[MOUSE_RIGHT]));
}

void gcGameplay::SetMouseOverBoard(bool over)
{
    // Called on each mouse move, so only a real crossing of the border sends an event.
    if (over == m_mouseOverBoard)
        return;
    m_mouseOverBoard = over;
    DispatchNow(over ? kEventMouseEnteredBoard : kEventMouseLeftBoard);
}

void gcGameplay::OnControlAction(int32_t controlKey)
{
    if (controlKey == kResetSelection)
        (void)m_board->ResetSelection(false);
}

// --- cell events -----------------------------------------------------------------------------

void gcGameplay::OnCellOpenedRight(gcElement* cell)
{
    if (!cell)
        return;
    // An empty cell marked correctly only makes its sound: it earns no money, no bonus and no
    // hint.
    if (cell->type != GEElement::FILLED) {
        PlaySound("emptytileclick");
        return;
    }
    PlaySound("fulltileclick");
    AddMoney(m_levelMoneyPerCell);
    if (cell->bonus)
        StartBonusEffect(cell);
    // Splits the progress into cap + 1 equal parts. With a cap of 3 the marks lie at 0.25, 0.5 and
    // 0.75, so the last hint comes well before the picture is complete.
    const float threshold =
        static_cast<float>(m_hintsEarned + 1) * 1.0f / static_cast<float>(m_levelHintCap + 1);
    // The progress must pass the mark, not just reach it, and a player already holding the cap
    // gets nothing. One cell brings at most one hint.
    if (m_hintsHeld < m_levelHintCap && m_board->GetProgress() > threshold) {
        if (!m_inappEdition) {
            ++m_hintsEarned;
            ++m_hintsHeld;
        }
        m_controls->SetHintCount(m_hintsHeld);
    }
}

void gcGameplay::OnCellOpenedWrong(gcElement* cell)
{
    PlaySound("errorclick");
    if (IsTutorialLevel() || !cell)
        return;
    // A filled cell pays even when it was opened wrongly, though it starts no bonus. In a tutorial
    // it pays nothing, which MoneyPaidFor relies on.
    if (cell->type == GEElement::FILLED)
        AddMoney(m_levelMoneyPerCell);
}

void gcGameplay::OnMoveAllRight(const std::vector<gcElement*>*)
{
    // A lesson's step hears the move after the gameplay and may take it back: the win waits
    // until the delivery is over, so a picture completed by a move the step refuses is no win.
    if (IsTutorialLevel()) {
        // Only noted here. SettleTutorialWin takes it up after the event has been delivered.
        m_tutorialWinPending = true;
        return;
    }
    if (m_board->GetProgress() >= 1.0f)
        Finish(true);
}

void gcGameplay::SettleTutorialWin()
{
    if (!m_tutorialWinPending)
        return;
    m_tutorialWinPending = false;
    // The progress is read again because the step may have closed the cells in the meantime.
    if (m_board->GetProgress() >= 1.0f)
        Finish(true);
}

void gcGameplay::OnMoveWithErrors(const std::vector<gcElement*>* cells)
{
    // A wrong move in a tutorial costs nothing and never loses: the tutorial takes it back.
    if (IsTutorialLevel())
        return;
    // Each wrong cell counts, so one long move can use up several errors at once.
    m_errors += static_cast<int32_t>(CountWrong(cells));
    // Reaching the limit already loses: with 3 allowed, the third wrong cell ends the level. This
    // comes before the progress test, so a move that completes the picture with the last error is
    // a loss.
    if (m_errors >= m_levelAllowedErrors) {
        Finish(false);
        return;
    }
    if (m_board->GetProgress() >= 1.0f)
        Finish(true);
}

void gcGameplay::OnCellsClosed(const std::vector<gcElement*>* cells)
{
    if (IsTutorialLevel()) {
        // Only a lesson takes a move back, and a move it refuses earns nothing.
        AddMoney(-MoneyPaidFor(cells));
        return;
    }
    // Closing wrong cells gives their errors back, but never below zero: one error and two closed
    // wrong cells leave 0.
    m_errors = std::max(0, m_errors - static_cast<int32_t>(CountWrong(cells)));
}

// Must match what OnCellOpenedRight and StartBonusEffect paid. At 5 per cell and 20 per bonus, one
// plain and one bonus cell give 5 + 25 = 30. The cells must still carry their openedRight flag
// when this runs.
int32_t gcGameplay::MoneyPaidFor(const std::vector<gcElement*>* cells) const
{
    int32_t paid = 0;
    if (!cells)
        return paid;
    for (const gcElement* cell : *cells)
        if (cell && cell->IsFilled() && cell->openedRight)
            paid += m_levelMoneyPerCell + (cell->bonus ? m_levelMoneyPerBonus : 0);
    return paid;
}

// --- hints -----------------------------------------------------------------------------------

void gcGameplay::HintRequested(intptr_t gameplay)
{
    reinterpret_cast<gcGameplay*>(gameplay)->StartHint();
}

void gcGameplay::StartHint()
{
    // The flight starts before anything is charged, so a hint without a target costs nothing.
    if (!m_hintFlight->Start()) {
        // No cell to go to: the button that slid away for the hint comes back.
        m_controls->SetHintCount(m_hintsHeld);
        return;
    }
    // The in-app edition neither lowers the count nor records the use, so a win there still counts
    // as one without hints. The second test keeps the count from falling below zero.
    if (!m_inappEdition && m_hintsHeld >= 1) {
        --m_hintsHeld;
        ++m_hintsUsed;
    }
    m_controls->SetHintCount(m_hintsHeld);
}

// A refill needs a player who owns at least one "hint_start" item, and is possible only when no
// hint is left.
bool gcGameplay::CanRefillHints() const
{
    const KCPlayer* player = CurrentPlayer();
    return player && player->GetItemCount("hint_start") >= 1 && m_hintsHeld == 0;
}

void gcGameplay::OnHintLanded(gcElement*)
{
    if (Host()) {
        // Counted on landing, so a flight cut short by clearing the level does not enter the
        // statistic. The trophy check then reads the raised value.
        Host()->AddStatistic("hint_use", 1);
        Host()->CheckTrophy("achievements_txt_hints01_name",
                            static_cast<uint32_t>(Host()->GetStatistic("hint_use")));
    }
}

// --- bonus fly-texts -------------------------------------------------------------------------

void gcGameplay::StartBonusEffect(gcElement* cell)
{
    if (!cell)
        return;
    auto queue = std::make_unique<BonusQueue>();
    auto flyText = std::make_unique<GG_EFFECT_BONUS>(m_bonusTemplate);
    // The plain pointer stays valid after the object moves into m_flyTexts, because only the
    // ownership moves. The steps below use it until RemoveFlyText.
    GG_EFFECT_BONUS* text = flyText.get();
    text->BindTextures();
    const KS_VECTOR3 centre{cell->transform.position.x, cell->transform.position.y, 0.0f};
    if (text->coin.transform)
        text->coin.transform->position = centre;
    text->coin.Play();
    m_flyTexts.push_back(std::move(flyText));

    const auto context = reinterpret_cast<intptr_t>(this);
    const float fps = text->coin.Fps();
    // 24 frames at 12 per second make a wait of 2 seconds. A rate of zero gives no wait instead of
    // a division by zero.
    const float coinLength = fps > 0.0f ? static_cast<float>(text->coin.FrameCount()) / fps : 0.0f;
    queue->Add(text, context, &gcGameplay::BonusFollowStep);
    queue->Back().Add(new KC_BOT_SLEEP(coinLength));

    const GG_EFFECT_BONUS::Shared& shared = GG_EFFECT_BONUS::Settings();
    queue->Add(text, context, &gcGameplay::BonusNumberStep);
    if (text->coin.transform) {
        // The curve bends through a point directly above or below the cell: from (200, 300) with a
        // deflection of -50 it is (200, 250).
        const KS_VECTOR3 control{centre.x, centre.y + static_cast<float>(shared.deflection), 0.0f};
        const KS_VECTOR3 end{shared.endPosition.x, shared.endPosition.y, 0.0f};
        queue->Back().Add(new KC_BOT_MOVE_QUADBEZIER(text->coin.transform, control, end, 0.0f,
                                                     shared.speed, 0.0f));
    }

    // This has to be the last step, since its callback destroys the text whose transform and
    // colour the two behaviours change. Both last textTime, so the text has faded when it goes.
    queue->Add(text, context, &gcGameplay::RemoveFlyText);
    queue->Back().Add(new KC_BOT_MOVE_ON(shared.textTime, 0.0f, &text->textTransform,
                                         shared.endOffset.x, shared.endOffset.y));
    queue->Back().Add(new KC_BOT_COLOR_KS(&text->font.color, GG_EFFECT_BONUS::kFadedColor,
                                          shared.textTime, 0.0f));
    m_bonusQueues.push_back(std::move(queue));
    // The level's money counts the bonus at once; the counter follows when the coin lands.
    m_moneyEarned += m_levelMoneyPerBonus;
}

void gcGameplay::BonusFollowStep(intptr_t, GG_EFFECT_BONUS* flyText)
{
    if (flyText)
        flyText->FollowParticles();
}

void gcGameplay::BonusNumberStep(intptr_t gameplay, GG_EFFECT_BONUS* flyText)
{
    auto* self = reinterpret_cast<gcGameplay*>(gameplay);
    if (flyText)
        flyText->SetNumber(self->m_levelMoneyPerBonus);
    // Only the panel is raised here, because StartBonusEffect has already added the bonus to
    // m_moneyEarned.
    self->m_ambient->AddMoney(self->m_levelMoneyPerBonus);
}

void gcGameplay::RemoveFlyText(intptr_t gameplay, GG_EFFECT_BONUS* flyText)
{
    auto& flyTexts = reinterpret_cast<gcGameplay*>(gameplay)->m_flyTexts;
    const auto found = std::find_if(flyTexts.begin(), flyTexts.end(),
                                    [flyText](const auto& kept) { return kept.get() == flyText; });
    // A text that is no longer in the list is ignored, so removing it twice does no harm.
    if (found != flyTexts.end())
        flyTexts.erase(found);
}

} // namespace KAV
