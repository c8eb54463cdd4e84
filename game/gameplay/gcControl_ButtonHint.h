#pragma once
// The hint button: a bulb that shows how many hints the player holds and, pressed, slides away
// and then asks the gameplay for a hint. Its picture is a strip of five equal cells: cells 1 to
// 4 show the counts 1 to 4; from five hints on, cell 0 (a bulb without a figure) shows with the
// count written over it in the button's font, so every count reads right.

#include <cstdint>

#include "engine/core/KS_CALLBACK.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "engine/scene/KS_FONT_REF.h"
#include "game/gameplay/gcControl_Base.h"

namespace KAV {

class gcControl_ButtonHint : public gcControl_Base {
public:
    // The gameplay's hint request, with the gameplay object.
    using HintCallback = void (*)(intptr_t gameplay);
    static constexpr int32_t kStripCells = 5;
    static constexpr uint32_t kOpaque = 0xFFFFFFFF;
    static constexpr uint32_t kTransparent = 0x00FFFFFF;

    gcControl_ButtonHint(intptr_t gameplay, HintCallback hintCallback,
                         const gcGameplayServices* services);
    ~gcControl_ButtonHint() override;

    [[nodiscard]] bool Load() override;
    void Draw() override;
    int32_t Update() override;
    int32_t OnMouseDown(int32_t button) override;
    void Show() override;
    void Hide() override;
    // A new level: a hint asked for in the level before is not spent in this one.
    void Reset() override;

    void SetHintCount(int32_t count);
    void SlideIn();
    void SlideOut(bool withCallback);
    void OnSlideOutDone();

    // The strip cell a count shows: the count itself up to 4, else 0 with the figure drawn.
    [[nodiscard]] static int32_t StripCell(int32_t count);
    [[nodiscard]] int32_t Count() const { return m_count; }
    [[nodiscard]] float Speed() const { return m_speed; }
    [[nodiscard]] G_SPRITE& ButtonSprite() { return m_button; }
    [[nodiscard]] G_ANIMATION& HintAnimation() { return m_hint; }
    [[nodiscard]] KC_BOT_LIST& Bots() { return m_bots; }
    [[nodiscard]] float ShownY() const { return m_shownY; }
    [[nodiscard]] float HiddenY() const { return m_hiddenY; }

private:
    static int SlideOutEnded(intptr_t button);
    void ShowCountCell();
    void MoveButtonTo(float x, float y, bool withCallback);

    intptr_t m_gameplay;
    HintCallback m_hintCallback;
    KS_CALLBACK m_slideOutCallback;
    int32_t m_count = 0;
    float m_speed = 1.0f;
    float m_delay = 2.0f; // read from the file, not used
    float m_shownX = 0.0f;
    float m_shownY = 0.0f;
    float m_hiddenX = 0.0f;
    float m_hiddenY = 0.0f;
    G_SPRITE m_button;
    G_ANIMATION m_hint;
    KS_FONT_REF m_font; // the figure from five hints on
    KC_BOT_LIST m_bots;
};

} // namespace KAV
