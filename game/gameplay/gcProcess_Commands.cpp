// The board's script commands ("process::..." from the tutorial and the level scripts) and
// its two random pickers: the bonus cells chosen at load and the target cell of a hint.

#include <algorithm>

#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcBot_ElementsEffect_Cell.h"
#include "game/gameplay/gcBot_ElementsEffect_Line.h"
#include "game/gameplay/gcBot_ElementsEffect_Random.h"
#include "game/gameplay/gcBot_ElementsFill.h"
#include "game/gameplay/gcBot_ElementsSelection.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcLevelLayout.h"
#include "game/gameplay/gcProcess.h"

namespace KAV {

namespace {

// Missing tokens read as empty texts.
const std::string& Token(const std::vector<std::string>& tokens, size_t index)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEmpty;
    return index < tokens.size() ? tokens[index] : kEmpty;
}

KS_INT_PAIR Position(const std::string& text)
{
    KS_INT_PAIR position;
    ParseIntPair(text, position);
    return position;
}

float Number(const std::string& text)
{
    // Zero remains the result if the parser writes nothing.
    float value = 0.0f;
    ParseFloat(text, value);
    return value;
}

// The tool of "fill" and "selection": named only when the command has all six tokens.
int32_t DragTool(const std::vector<std::string>& tokens)
{
    // The count includes the verb: verb, from, to, time, delay, tool. With five tokens the filled
    // tool is used, and so it is with seven.
    return tokens.size() == 6 ? gcElement::TypeFromToolName(tokens[5]) : GEElement::FILLED;
}

} // namespace

void gcProcess::OnCommand(const std::vector<std::string>& tokens)
{
    // The verb is token 0, so arguments start at 1. An unknown verb matches no branch and is
    // ignored.
    const std::string& verb = Token(tokens, 0);
    if (verb == "effect_start") {
        StartEffect(tokens);
    } else if (verb == "effect_end") {
        // The running effects are told to finish before they are deleted. Scripted fills and
        // selections live in the same list, so this ends them as well.
        m_effects.Broadcast(kMsgFinish, 0.0f, 0.0f, 0.0f, nullptr);
        m_effects.DeleteAll();
    } else if (verb == "fill" || verb == "selection") {
        // Both verbs share one argument order and differ only in the bot created, which the effect
        // list takes over.
        const KS_INT_PAIR from = Position(Token(tokens, 1));
        const KS_INT_PAIR to = Position(Token(tokens, 2));
        const float time = Number(Token(tokens, 3));
        const float delay = Number(Token(tokens, 4));
        const int32_t tool = DragTool(tokens);
        if (verb == "fill")
            m_effects.Add(new gcBot_ElementsFill(from, to, time, delay, this, tool));
        else
            m_effects.Add(new gcBot_ElementsSelection(from, to, time, delay, this, tool));
    } else if (verb == "make_bonus") {
        // A position outside the grid finds no cell, and the command then does nothing.
        if (gcElement* cell = CellAt(Position(Token(tokens, 1))))
            cell->bonus = true;
    } else if (verb == "undo") {
        UndoNewestMove();
    } else if (verb == "block") {
        // The script gives the positions before the flag, the reverse of the parameter order of
        // BlockCells.
        BlockCells(StringToBool(Token(tokens, 2)), ParseIntPairList(Token(tokens, 1)),
                   Token(tokens, 3));
    } else if (verb == "is_block") {
        SetBlocked(StringToBool(Token(tokens, 1)), Token(tokens, 2));
    } else if (verb == "reset_selection") {
        (void)ResetSelection(true);
    }
}

int32_t gcProcess::EffectKindFromName(const std::string& name)
{
    if (name == "line")
        return kEffectLine;
    if (name == "cell")
        return kEffectCell;
    // Any other name, a missing one included, means random. StartEffect then expects three numbers
    // instead of the two of a line.
    return kEffectRandom;
}

const gcProcess::Cells& gcProcess::CellSetFromName(const std::string& name) const
{
    if (name == "filled")
        return List(kListFilled);
    if (name == "filled_and_opened")
        return List(kListFilledOpened);
    if (name == "selected")
        return List(kListSelection);
    // An unrecognised name selects the whole board. The name "cell" is handled by CreateEffectBot
    // before it gets here.
    return List(kListAll);
}

gcProcess::Cells gcProcess::CellsAt(const std::vector<KS_INT_PAIR>& positions) const
{
    Cells cells;
    // Order and duplicates are kept, and positions outside the grid are dropped, so the result may
    // be shorter than the input or empty.
    for (const KS_INT_PAIR& position : positions)
        if (gcElement* cell = CellAt(position))
            cells.push_back(cell);
    return cells;
}

void gcProcess::StartEffect(const std::vector<std::string>& tokens)
{
    const int32_t kind = EffectKindFromName(Token(tokens, 1));
    const std::string& setName = Token(tokens, 2);
    // The layout of the tokens depends on what came before, so next tracks the position. A line
    // over "filled" has its numbers at 3 and 4 and the animation name at 5; a random effect over
    // "cell" has the position list at 3, numbers at 4 to 6 and the name at 7.
    size_t next = 3;
    Cells cells;
    if (setName == "cell")
        cells = CellsAt(ParseIntPairList(Token(tokens, next++)));
    std::vector<float> numbers{Number(Token(tokens, next)), Number(Token(tokens, next + 1))};
    next += 2;
    if (kind != kEffectLine)
        numbers.push_back(Number(Token(tokens, next++)));
    CreateEffectBot(kind, setName, cells, numbers, Token(tokens, next));
}

void gcProcess::CreateEffectBot(int32_t kind, const std::string& setName, const Cells& cells,
                                const std::vector<float>& numbers, const std::string& animationName)
{
    // Without a layout, or with a name it does not know, no effect is created.
    const G_ANIMATION* animation = m_layout ? m_layout->FindAnimation(animationName) : nullptr;
    if (!animation)
        return;
    const Cells& targets = setName == "cell" ? cells : CellSetFromName(setName);
    // Numbers left out by the caller read as zero, so a short list is never indexed past its end.
    const auto number = [&numbers](size_t i) { return i < numbers.size() ? numbers[i] : 0.0f; };
    switch (kind) {
    case kEffectLine:
        m_effects.Add(new gcBot_ElementsEffect_Line(targets, animation, number(0), number(1)));
        break;
    case kEffectCell:
        m_effects.Add(
            new gcBot_ElementsEffect_Cell(targets, *animation, number(0), number(1), number(2)));
        break;
    default:
        m_effects.Add(
            new gcBot_ElementsEffect_Random(targets, animation, number(0), number(1), number(2)));
        break;
    }
}

void gcProcess::AddCellEffect(const Cells& cells, const std::string& animationName)
{
    // An effect is optional for the blocking commands: with no name the flags are still set and
    // nothing is played.
    if (animationName.empty() || !m_layout)
        return;
    if (const G_ANIMATION* animation = m_layout->FindAnimation(animationName))
        m_effects.Add(new gcBot_ElementsEffect_Cell(cells, *animation, 1.0f, 0.0f, 0.0f));
}

void gcProcess::SetBlocked(bool flag, const std::string& animationName)
{
    // This overwrites the flags of all cells, including those set one by one through BlockCells.
    for (gcElement* cell : List(kListAll))
        cell->blocked = flag;
    AddCellEffect(List(kListAll), animationName);
}

void gcProcess::BlockCells(bool flag, const std::vector<KS_INT_PAIR>& positions,
                           const std::string& animationName)
{
    // Resolved once, so the flags and the effect cover the same cells.
    const Cells cells = CellsAt(positions);
    for (gcElement* cell : cells)
        cell->blocked = flag;
    AddCellEffect(cells, animationName);
}

void gcProcess::PickBonusCells()
{
    const Cells& filled = List(kListFilled);
    if (filled.empty() || !m_layout)
        return;
    // The shuffle works on a copy and leaves the board's filled list in its order.
    Cells shuffled = filled;
    // A forward swap shuffle: each place takes a uniformly chosen cell of those left.
    for (size_t i = 0; i + 1 < shuffled.size(); ++i) {
        // With four cells the draws come from places 0 to 3, 1 to 3 and 2 to 3; the last cell
        // needs none, and a single cell skips the loop.
        std::uniform_int_distribution<size_t> pick(i, shuffled.size() - 1);
        std::swap(shuffled[i], shuffled[pick(m_bonusRandom)]);
    }
    // A bonus count of 5 with only three filled cells marks those three.
    const size_t count = std::min<size_t>(m_layout->bonusCount, shuffled.size());
    for (size_t i = 0; i < count; ++i)
        shuffled[i]->bonus = true;
}

gcElement* gcProcess::PickHintCell()
{
    // A cell that a move is still opening would refuse the hint's own move, and the hint
    // would be spent for nothing.
    Cells candidates;
    for (gcElement* cell : List(kListFilled))
        if (!cell->opened && !cell->blocked && !cell->HasPendingOpen())
            candidates.push_back(cell);
    // The generator is not advanced when there is nothing to pick.
    if (candidates.empty())
        return nullptr;
    // Unsigned arithmetic wraps around, which this step counts on. From the initial 0 the state
    // becomes 1013904223, and with ten candidates the remainder picks index 3.
    m_hintGenerator = m_hintGenerator * 1664525u + 1013904223u;
    return candidates[m_hintGenerator % candidates.size()];
}

} // namespace KAV
