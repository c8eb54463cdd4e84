#pragma once
// The pointer handling both panels share: hover in and out, a left press that grabs, moves
// that drag a movable panel, and the release over it that lets go.

#include <cstdint>
#include <memory>

#include "engine/core/KS_CALLBACK.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KS_HIT_AREA.h"

namespace KAV {

class KCPanelDrag {
public:
    explicit KCPanelDrag(bool isMovable) : movable(isMovable) {}

    KS_GUI_EVENT* OnMouseMove(KC_GUI_OBJECT& panel, const KS_HIT_AREA* area);
    // A left press is the panel's only where the pointer stands at the press: the hover
    // byte follows the pointer through the move walks that reach the panel, and a child that
    // answers a move first, or a window above that ends the walk, leaves it as it was.
    KS_GUI_EVENT* OnMouseDown(KC_GUI_OBJECT& panel, const KS_HIT_AREA* area);
    KS_GUI_EVENT* OnMouseUp(KC_GUI_OBJECT& panel);

    bool movable;
    bool hovered = false;
    bool grabbed = false;
    int32_t grabOffsetX = 0;
    int32_t grabOffsetY = 0;
    // Called while the panel is dragged; from a "GRAB" script of the description.
    std::unique_ptr<KS_CALLBACK> grabCallback;

private:
    static void Call(const KS_CALLBACK* callback, KC_GUI_OBJECT& panel);
};

} // namespace KAV
