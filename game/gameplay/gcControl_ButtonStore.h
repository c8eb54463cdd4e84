#pragma once
// The store button: takes the hint button's place when the player holds no hints, slides in
// from below, and opens the window "Shop" on a press.

#include <cstdint>
#include <memory>

#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "game/gameplay/gcControl_Base.h"

namespace KAV {

class gcControl_ButtonStore : public gcControl_Base {
public:
    static constexpr const char* kShopWindow = "Shop";

    explicit gcControl_ButtonStore(const gcGameplayServices* services);
    ~gcControl_ButtonStore() override;

    [[nodiscard]] bool Load() override;
    void Draw() override;
    int32_t Update() override;
    int32_t OnMouseMove() override;
    int32_t OnMouseUp(int32_t button) override;
    int32_t OnMouseDown(int32_t button) override;
    void Show() override;
    void Hide() override;

    void SetCount(uint32_t count) { m_count = count; }
    void SlideIn();
    void SlideOut();

    [[nodiscard]] uint32_t Count() const { return m_count; }
    [[nodiscard]] KC_GUI_BUTTON5* Button() const { return m_button.get(); }
    [[nodiscard]] KC_BOT_LIST& Bots() { return m_bots; }
    [[nodiscard]] float ShownY() const { return m_shownY; }
    [[nodiscard]] float HiddenY() const { return m_hiddenY; }

private:
    [[nodiscard]] bool TakesPart() const { return !IsBlocked() && m_count == 0 && m_button; }
    void MoveTo(float x, float y);

    uint32_t m_count = 0;
    float m_speed = 1.0f;
    float m_delay = 2.0f; // read from the file, not used
    float m_shownX = 0.0f;
    float m_shownY = 0.0f;
    float m_hiddenX = 0.0f;
    float m_hiddenY = 0.0f;
    std::unique_ptr<KC_GUI_BUTTON5> m_button;
    KC_BOT_LIST m_bots;
};

} // namespace KAV
