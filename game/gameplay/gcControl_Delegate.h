#pragma once
// Told by the HUD controls when one of them acts: key 0 the tool toggle changed the primary
// tool, key 4 the reset-selection button asks for the board's selection to be dropped.

#include <cstdint>

namespace KAV {

class gcControl_Delegate {
public:
    static constexpr int32_t kToolChanged = 0;
    static constexpr int32_t kResetSelection = 4;

    virtual ~gcControl_Delegate() = default;
    virtual void OnControlAction(int32_t controlKey) {}
};

} // namespace KAV
