/*
 * Turns pointer state into hover, press, drag and click events for one panel. Each handler resets
 * the panel's own event code first, then returns that event, or null when nothing happened. A
 * press stores the pointer's offset from the panel, moves reuse it while the grab lasts, and a
 * release relies on the hover flag that moves and presses keep up to date.
 */
#include "engine/gui/KCPanelDrag.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiResources.h"

namespace KAV {

void KCPanelDrag::Call(const KS_CALLBACK* callback, KC_GUI_OBJECT& panel)
{
    if (callback && callback->function)
        callback->function(reinterpret_cast<intptr_t>(&panel));
}

KS_GUI_EVENT* KCPanelDrag::OnMouseMove(KC_GUI_OBJECT& panel, const KS_HIT_AREA* area)
{
    panel.Event().code = kGuiEventNone;
    const bool inside = area && area->Contains(panel.PointerX(), panel.PointerY());
    // Callbacks fire only when the hover state flips; a null area counts as outside.
    if (inside && !hovered) {
        Call(panel.hoverIn, panel);
        panel.Event().code = kGuiEventPointerEntered;
        hovered = true;
    } else if (!inside && hovered) {
        Call(panel.hoverOut, panel);
        panel.Event().code = kGuiEventPointerLeft;
        hovered = false;
    }
    // Runs last, so a drag replaces an entered or left code set above, though the hover callback
    // has already run.
    if (grabbed && movable) {
        // Keeps the grabbed point under the pointer: a panel at x 200 pressed at 230 stores 30, so
        // a pointer at 250 puts it at 220.
        panel.SetPosition(panel.PointerX() - static_cast<float>(grabOffsetX),
                          panel.PointerY() - static_cast<float>(grabOffsetY), 0.0f);
        Call(grabCallback.get(), panel);
        panel.Event().code = kGuiEventDragged;
    }
    return panel.Event().code != 0 ? &panel.Event() : nullptr;
}

KS_GUI_EVENT* KCPanelDrag::OnMouseDown(KC_GUI_OBJECT& panel, const KS_HIT_AREA* area)
{
    panel.Event().code = kGuiEventNone;
    if (!LeftButtonWentDown())
        return nullptr;
    // A hover left over from a move far away (the pointer went on to another window while
    // this one's walk stopped at a child's answer) would take presses anywhere on screen.
    panel.SetPointer(GuiMouseX(), GuiMouseY());
    hovered = area && area->Contains(panel.PointerX(), panel.PointerY());
    if (!hovered) {
        panel.SetFocusFlag(false);
        return nullptr;
    }
    grabbed = true;
    panel.SetFocusFlag(true);
    const KS_VECTOR3& position = panel.Transform().position;
    grabOffsetX = TruncateToInt32(panel.PointerX() - position.x);
    grabOffsetY = TruncateToInt32(panel.PointerY() - position.y);
    Call(panel.press, panel);
    panel.Event().code = kGuiEventPressed;
    return &panel.Event();
}

KS_GUI_EVENT* KCPanelDrag::OnMouseUp(KC_GUI_OBJECT& panel)
{
    panel.Event().code = kGuiEventNone;
    if (!hovered || !panel.HasFocus() || !LeftButtonWentUp())
        return nullptr;
    grabbed = false;
    Call(panel.click, panel);
    panel.Event().code = kGuiEventClicked;
    return &panel.Event();
}

} // namespace KAV
