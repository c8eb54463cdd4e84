#pragma once
// The reset-selection button: lets the player drop the selection being dragged on the board.
// It turns to its "mid" colour while a selection is in progress and to its "end" colour while
// the pointer hovers it then; released over it during a selection, it asks the gameplay to
// drop the selection. Released with no selection in progress, it flashes the hint window
// "GP_FeedBack_Reset", which closes as soon as it has appeared.

#include <cstdint>

#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "game/gameplay/gcControl_Base.h"

namespace KAV {

class gcElement;
namespace GEElement {
enum Type : int32_t;
}

class gcControl_ButtonResetSelection : public gcControl_Base {
public:
    static constexpr int32_t kEventSelectionStarted = 13;
    static constexpr const char* kFeedbackWindow = "GP_FeedBack_Reset";

    explicit gcControl_ButtonResetSelection(const gcGameplayServices* services);
    ~gcControl_ButtonResetSelection() override;

    [[nodiscard]] bool Load() override;
    void Draw() override;
    int32_t Update() override;
    int32_t OnMouseMove() override;
    int32_t OnMouseUp(int32_t button) override;
    void Show() override;
    void Hide() override;
    void OnCommand(const Tokens& tokens) override;
    void ExecuteCommand(const std::string&) override {}

    void OnSelectionStarted(gcElement* cell, GEElement::Type tool);
    void SetFocus(bool on);
    void ResetSelection();
    int OnFeedbackClosed();
    // The pointer lies over the sprite.
    [[nodiscard]] bool IsPointerInside() const;

    [[nodiscard]] bool IsEnabled() const { return m_enabled; }
    [[nodiscard]] bool IsActive() const { return m_active; }
    [[nodiscard]] bool HasFocus() const { return m_focus; }
    [[nodiscard]] G_ANIMATION& Sprite() { return m_sprite; }
    [[nodiscard]] KC_BOT_LIST& Bots() { return m_bots; }
    [[nodiscard]] uint32_t BeginColor() const { return m_beginColor; }
    [[nodiscard]] uint32_t MidColor() const { return m_midColor; }
    [[nodiscard]] uint32_t EndColor() const { return m_endColor; }

private:
    static void FeedbackShown(intptr_t button);
    void FadeTo(uint32_t color);

    bool m_enabled = true;
    bool m_active = false;
    bool m_focus = false;
    G_ANIMATION m_sprite;
    float m_time = 0.0f;
    uint32_t m_beginColor = 0xFFFFFFFF;
    uint32_t m_midColor = 0xFFFFFFFF;
    uint32_t m_endColor = 0xFFFFFFFF;
    KC_BOT_LIST m_bots;
};

} // namespace KAV
