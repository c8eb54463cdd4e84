#pragma once
// A window with no behaviour of its own: transitions, backdrops and screens whose owners
// follow them through the callback pairs.

#include "engine/gui/KCWindow.h"

namespace KAV {

class KCWindow_Simple : public KCWindow {
public:
    KCWindow_Simple() = default;
    ~KCWindow_Simple() override = default;

    void OnButton(int32_t) override {}
};

} // namespace KAV
