#pragma once
// What a bar showing a fraction shares: the fill the owner sets, and a done flag whose
// callback fires once each time done is set after an update that saw it clear.

#include <cstdint>

#include "engine/core/KS_CALLBACK.h"
#include "engine/gui/KC_GUI_OBJECT.h"

namespace KAV {

class KC_BASEPROGRESS : public KC_GUI_OBJECT {
public:
    explicit KC_BASEPROGRESS(int32_t id) : KC_GUI_OBJECT(id) {}

    // Shows the fill, then fires the done callback when due.
    virtual void UpdateBar() = 0;

    // Set directly by the owner, who then calls UpdateBar.
    bool done = false;
    float ownerValues[3] = {0.0f, 100.0f, 0.0f}; // for the owner's use; the bar reads none
    float fill = 0.0f;                           // 0 to 1
    KS_CALLBACK* doneCallback = nullptr;         // not owned; called with the bar

protected:
    // The done step of UpdateBar.
    void CheckDone();

private:
    bool m_armed = false;
};

} // namespace KAV
