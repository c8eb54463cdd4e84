#pragma once
// The push button: one texture of five equal frames side by side (normal, hovered, pressed,
// unused, disabled); the frame shown is the button's state. Raises 3 and 4 as the pointer
// comes and goes, 7 on a left press and 8 on the release that follows it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_BUTTON5 : public KC_GUI_OBJECT {
public:
    enum State : int32_t { kNormal = 0, kHovered = 1, kPressed = 2, kDisabled = 4 };
    static constexpr int kFrames = 5;
    // Seconds between two hover tests of the update pass.
    static constexpr float kHoverInterval = 0.1f;

    KC_GUI_BUTTON5(int32_t id, const std::string& textureName);
    ~KC_GUI_BUTTON5() override;

    KS_GUI_EVENT* Update() override;
    void Draw() override;
    KS_GUI_EVENT* OnMouseUp() override;
    KS_GUI_EVENT* OnMouseDown() override;
    KS_GUI_EVENT* OnMouseMove() override;
    void SetEnabled(bool enabled) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // Stores the state and shows its frame once the quad exists.
    void SetState(int32_t state);
    void ResetState() { SetState(kNormal); }
    [[nodiscard]] int32_t State() const { return m_state; }
    // The input state's pointer strictly inside the frame; false without a quad.
    [[nodiscard]] bool IsPointerInside() const;
    // Enters or leaves the hover state as the pointer says; sets the event code 3 or 4.
    void UpdateHover();

    [[nodiscard]] const std::string& TextureName() const { return m_textureName; }
    void SetTextureName(const std::string& name) { m_textureName = name; }
    [[nodiscard]] const KS_QUAD* Quad() const { return m_quad.get(); }

private:
    void BuildQuad(KS_TEXTURE* texture);
    void ShowFrame();

    int32_t m_state = kNormal;
    std::unique_ptr<KS_QUAD> m_quad;
    std::string m_textureName;
    KS_TEXTURE* m_texture = nullptr; // the bound texture, or the default one
    float m_hoverTimer = 0.0f;
};

} // namespace KAV
