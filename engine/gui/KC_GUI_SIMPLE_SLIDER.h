#pragma once
// A horizontal slider with a value from 0 to 1: a runner dragged with the left button along
// a bar that is drawn filled up to the runner. The bar texture holds the empty bar in its
// left half and the filled bar in its right half.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KS_HIT_AREA.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_SIMPLE_SLIDER : public KC_GUI_OBJECT {
public:
    KC_GUI_SIMPLE_SLIDER(int32_t id, const std::string& barTextureName,
                         const std::string& runnerTextureName);
    ~KC_GUI_SIMPLE_SLIDER() override;

    void Draw() override;
    KS_GUI_EVENT* OnMouseUp() override;
    KS_GUI_EVENT* OnMouseDown() override;
    KS_GUI_EVENT* OnMouseMove() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // The value the screen x (pixels) gives, clamped to the track; moves the runner there.
    void SetValueFromX(int32_t x);
    // 0 to 1; before the build it is kept for it.
    [[nodiscard]] float Value() const { return m_value; }
    void SetValue(float value);

    [[nodiscard]] float TrackLength() const { return m_trackLength; }
    [[nodiscard]] float BarWidth() const { return m_barWidth; }
    [[nodiscard]] bool IsDragging() const { return m_dragging; }
    [[nodiscard]] bool IsBuilt() const { return m_bar && m_runner; }
    [[nodiscard]] const KS_TRANSFORM3& RunnerTransform() const { return m_runnerTransform; }

private:
    void Build();
    [[nodiscard]] float BarWorldX() const;

    std::string m_barTextureName;
    std::string m_runnerTextureName;
    KS_TEXTURE* m_barTexture = nullptr;
    KS_TEXTURE* m_runnerTexture = nullptr;
    float m_runnerWidth = 0.0f;
    float m_runnerHeight = 0.0f;
    float m_barWidth = 0.0f;
    float m_barHeight = 0.0f;
    std::unique_ptr<KS_QUAD> m_bar;
    std::unique_ptr<KS_QUAD> m_runner;
    KS_TRANSFORM3 m_runnerTransform;
    KS_HIT_AREA m_runnerArea;
    float m_trackLength = 0.0f;
    float m_value = 0.0f;
    bool m_dragging = false;
};

} // namespace KAV
