#pragma once
// The sliding switch: a knob that slides across a background panel, at the left end when
// checked and at the right end when not. A left press on the panel toggles it; the knob
// takes 0.3 s to get there, and presses during the move change nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/KS_VECTOR.h"
#include "engine/gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/KS_HIT_AREA.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_CHECKBOX_IOS : public KC_GUI_CHECKBOX_INTERFACE {
public:
    static constexpr float kMoveTime = 0.3f;

    KC_GUI_CHECKBOX_IOS(int32_t id, const std::string& panelTextureName,
                        const std::string& knobTextureName);
    ~KC_GUI_CHECKBOX_IOS() override;

    // Runs the knob's move.
    KS_GUI_EVENT* Update() override;
    void Draw() override;
    KS_GUI_EVENT* OnMouseDown() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;
    [[nodiscard]] bool IsChecked() const override { return m_checked; }
    // Nothing unless built, idle and the value differs.
    void SetChecked(bool checked, bool instant) override;

    [[nodiscard]] bool IsIdle() const { return m_idle; }
    [[nodiscard]] bool IsBuilt() const { return m_built; }
    [[nodiscard]] const KS_TRANSFORM3& KnobTransform() const { return m_knobTransform; }

private:
    static void OnMoveDone(intptr_t self);
    void Build();

    KS_HIT_AREA m_hitArea;
    bool m_idle = true;
    bool m_checked = true;
    KS_VECTOR3 m_checkedPosition;
    KS_VECTOR3 m_uncheckedPosition;
    std::unique_ptr<KS_QUAD> m_panel;
    std::unique_ptr<KS_QUAD> m_knob;
    KS_TRANSFORM3 m_knobTransform;
    std::string m_panelTextureName;
    std::string m_knobTextureName;
    KS_TEXTURE* m_panelTexture = nullptr;
    KS_TEXTURE* m_knobTexture = nullptr;
    KC_BOT_LIST m_bots;
    bool m_built = false;
};

} // namespace KAV
