#pragma once
// The pause button: a five-frame button whose release opens the in-game menu "GP_Menu". It
// works whatever the blocked and visible flags say, so the player can always reach the menu.

#include <memory>

#include "engine/gui/KC_GUI_BUTTON5.h"
#include "game/gameplay/gcControl_Base.h"

namespace KAV {

class gcControl_ButtonPause : public gcControl_Base {
public:
    static constexpr const char* kMenuWindow = "GP_Menu";

    explicit gcControl_ButtonPause(const gcGameplayServices* services);
    ~gcControl_ButtonPause() override;

    // False without a "BUTTON5" child.
    [[nodiscard]] bool Load() override;
    void Draw() override;
    int32_t Update() override;
    int32_t OnMouseMove() override;
    int32_t OnMouseUp(int32_t button) override;
    int32_t OnMouseDown(int32_t button) override;
    void Show() override;
    void Hide() override;

    [[nodiscard]] KC_GUI_BUTTON5* Button() const { return m_button.get(); }

private:
    std::unique_ptr<KC_GUI_BUTTON5> m_button;
};

} // namespace KAV
