#pragma once
// What code that only needs an on/off value asks of a check box or a sliding switch.

#include "engine/gui/KC_GUI_OBJECT.h"

namespace KAV {

class KC_GUI_CHECKBOX_INTERFACE : public KC_GUI_OBJECT {
public:
    explicit KC_GUI_CHECKBOX_INTERFACE(int32_t id) : KC_GUI_OBJECT(id) {}

    [[nodiscard]] virtual bool IsChecked() const = 0;
    // Sets the value without an event or a callback; instant skips an animation.
    virtual void SetChecked(bool checked, bool instant) = 0;
};

} // namespace KAV
