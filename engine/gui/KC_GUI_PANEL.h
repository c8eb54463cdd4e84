#pragma once
// A panel drawn from one texture at the texture's size: the background of windows and page
// items and a container of other widgets. Reports the pointer entering and leaving, a left
// press (grab) and the release over it; a movable panel follows the pointer while grabbed.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/KCPanelDrag.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KS_HIT_AREA.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_PANEL : public KC_GUI_OBJECT {
public:
    KC_GUI_PANEL(int32_t id, const std::string& textureName);
    ~KC_GUI_PANEL() override;

    void Draw() override;
    KS_GUI_EVENT* OnMouseUp() override { return m_drag.OnMouseUp(*this); }
    KS_GUI_EVENT* OnMouseDown() override { return m_drag.OnMouseDown(*this, m_built ? &m_hitArea : nullptr); }
    KS_GUI_EVENT* OnMouseMove() override;
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    [[nodiscard]] KCPanelDrag& Drag() { return m_drag; }
    [[nodiscard]] float Width() const { return m_width; }
    [[nodiscard]] float Height() const { return m_height; }
    [[nodiscard]] KS_QUAD* Quad() const { return m_quad.get(); }
    [[nodiscard]] bool IsBuilt() const { return m_built; }

private:
    void Build();

    KCPanelDrag m_drag{true};
    std::string m_textureName;
    KS_TEXTURE* m_texture = nullptr;
    float m_width = 0.0f;
    float m_height = 0.0f;
    std::unique_ptr<KS_QUAD> m_quad;
    KS_HIT_AREA m_hitArea;
    bool m_built = false;
};

} // namespace KAV
