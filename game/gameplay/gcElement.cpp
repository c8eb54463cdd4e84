/*
 * Takes a board cell from a request to open through to the report on it. OpenWithDelay stores the
 * move, its callback and the verdict on the tool, then queues a timer; Update runs the timer,
 * which leads to OpenNow. A non-empty timer list is itself the sign of a pending request, so any
 * other timer put there would block opening. The timer keeps the cell's raw address, so the cell
 * must not move while one is waiting.
 */
#include "game/gameplay/gcElement.h"

#include "engine/scene/KCBot_Tick.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcLevelLayout.h"

namespace KAV {

gcElement::gcElement(int32_t cellType, int32_t cellRow, int32_t cellColumn)
    : column(cellColumn), row(cellRow), type(cellType)
{}

gcElement::~gcElement()
{
    timers.DeleteAll();
}

bool gcElement::OpenWithDelay(float delay, int32_t tool, gcCommand_Open* move, Report function)
{
    // Refusing here also protects `command` and `report` of the request that is still waiting.
    if (opened || HasPendingOpen())
        return false;
    command = move;
    report = function;
    auto* timer = new KCBot_Tick(delay, 0.0f);
    timer->SetCallback(reinterpret_cast<intptr_t>(this), &gcElement::OnOpenTimer);
    timers.Add(timer);
    // The verdict is fixed at the request, not at the opening: the filled tool on an empty cell
    // gives false, yet the cell later plays its own cross.
    openedRight = tool == type;
    return true;
}

void gcElement::OnOpenTimer(intptr_t cell)
{
    reinterpret_cast<gcElement*>(cell)->OpenNow();
}

void gcElement::OpenNow()
{
    // Set before the report, so the callback already sees an open cell.
    opened = true;
    if (type == GEElement::FILLED)
        square.Play();
    else if (type == GEElement::EMPTY)
        cross.Play();
    if (report)
        report(command, this, openedRight);
}

void gcElement::FitToCell(G_SPRITE& sprite)
{
    if (!sprite.transform)
        return;
    sprite.transform->parent = &transform;
    // The effects file draws its frames at one size for every board; each level's cells
    // have their own size, so the frame is scaled to the cell.
    if (sprite.Width() > 0.0f && sprite.Height() > 0.0f && width > 0 && height > 0) {
        // A cell 40 wide with a frame 80 wide gets a scale of 0.5. Sizes of zero skip this step,
        // which avoids a division by zero and leaves the scale alone.
        sprite.transform->scale.x = static_cast<float>(width) / sprite.Width();
        sprite.transform->scale.y = static_cast<float>(height) / sprite.Height();
    }
}

namespace {

void ShowLastFrame(G_ANIMATION& animation)
{
    // For a strip of 8 frames this picks frame 7 when `reverese` is set and frame 0 when it is
    // not.
    animation.SetFrame(animation.reverese ? animation.FrameCount() - 1 : 0);
}

} // namespace

void gcElement::AttachSprites(const gcLevelLayout& layout)
{
    // An animation the layout lacks leaves the cell's present one in place. Copying comes before
    // FitToCell because the assignment replaces the drawable that the parent and scale are set on.
    if (const G_ANIMATION* source = layout.FindAnimation("square"))
        square = *source;
    if (const G_ANIMATION* source = layout.FindAnimation("cross"))
        cross = *source;
    selectionYes = layout.selectionYesSprite;
    selectionNo = layout.selectionNoSprite;
    FitToCell(square);
    FitToCell(cross);
    // The level's selection sprites already have the cell's size.
    if (selectionYes.transform)
        selectionYes.transform->parent = &transform;
    if (selectionNo.transform)
        selectionNo.transform->parent = &transform;
    // A fresh copy shows its whole frame strip; an open cell shows where its animation ends.
    if (opened) {
        ShowLastFrame(square);
        ShowLastFrame(cross);
    }
}

void gcElement::DetachSprites()
{
    square.UnbindTexture();
    cross.UnbindTexture();
}

void gcElement::PlayEffect(const G_ANIMATION& animation)
{
    effect = animation;
    FitToCell(effect);
    effect.Play();
}

void gcElement::Update()
{
    // Timers run first, so a cell opened in this pass has its animation updated in the same pass.
    timers.Update();
    square.Update();
    cross.Update();
    effect.Update();
}

int32_t gcElement::TypeFromToolName(const std::string& name)
{
    return name == "cross" ? GEElement::EMPTY : GEElement::FILLED;
}

bool gcElement::IsFilled() const
{
    return type == GEElement::FILLED;
}

} // namespace KAV
