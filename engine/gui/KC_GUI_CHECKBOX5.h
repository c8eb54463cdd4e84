#pragma once
// The check box: a five-frame strip (box, box hovered, box pressed, check mark, unused); a
// checked box draws its box frame and the check mark over it. A left click toggles it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/KS_HIT_AREA.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_CHECKBOX5 : public KC_GUI_CHECKBOX_INTERFACE {
public:
    enum State : int32_t { kUnchecked = 0, kHovered = 1, kPressed = 2, kChecked = 3 };
    static constexpr int kFrames = 5;
    static constexpr int kCheckMarkFrame = 3;

    KC_GUI_CHECKBOX5(int32_t id, const std::string& textureName);
    ~KC_GUI_CHECKBOX5() override;

    void Draw() override;
    KS_GUI_EVENT* OnMouseUp() override;
    KS_GUI_EVENT* OnMouseDown() override;
    KS_GUI_EVENT* OnMouseMove() override;
    // Before the box is built the size is kept and applied by the build.
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;
    [[nodiscard]] bool IsChecked() const override { return m_state == kChecked; }
    void SetChecked(bool checked, bool instant) override;

    [[nodiscard]] int32_t State() const { return m_state; }
    [[nodiscard]] bool IsBuilt() const { return m_built; }
    [[nodiscard]] const KS_QUAD* Quad() const { return m_quad.get(); }
    [[nodiscard]] const KS_HIT_AREA& HitArea() const { return m_hitArea; }

private:
    void Build(KS_TEXTURE* texture);
    void ApplySize(float width, float height);
    void ShowFrame(int frame);

    bool m_hot = false;
    bool m_pressed = false;
    KS_HIT_AREA m_hitArea;
    std::string m_textureName;
    int32_t m_state = kUnchecked;
    std::unique_ptr<KS_QUAD> m_quad;
    KS_TEXTURE* m_texture = nullptr;
    bool m_built = false;
    std::optional<std::pair<int32_t, int32_t>> m_pendingSize;
};

} // namespace KAV
