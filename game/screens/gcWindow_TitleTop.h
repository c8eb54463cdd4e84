#pragma once
// The greeting over the title: "Hello, NAME!" in a big font and below it a "change profile"
// line in a medium font, highlighted while the pointer is over it; a left click there opens the
// player list (or, without a player yet, asks for a name first). The text stands at GUI object
// 1 moved by the settings' shift; without that object or the fonts nothing is drawn or hit.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/KS_VECTOR.h"
#include "engine/gui/KCWindow.h"
#include "engine/scene/KS_FONT_REF.h"

namespace KAV {

class KC_GUI_OBJECT;
struct KS_TRANSFORM3;

class gcWindow_TitleTop : public KCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_TITLE_TOP";
    static constexpr const char* kPlayersWindow = "Players";
    static constexpr int32_t kAnchorId = 1;
    static constexpr int32_t kChangeId = 2;
    static constexpr uint32_t kUnset = 0xFFFFFFFF;

    gcWindow_TitleTop() = default;
    ~gcWindow_TitleTop() override = default;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void Draw() override;
    KS_GUI_EVENT* OnMouseUp(int32_t code) override;
    KS_GUI_EVENT* OnMouseMove() override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    // "text_color_highlight" (hexadecimal), "shift" ("x y"), the font references "font_med"
    // (the change line; its colour is the normal one) and "font_big" (the greeting).
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnDeactivate() override;
    // The greeting follows the current player: one deleted, or chosen while the title shows,
    // is greeted no longer.
    void OnUpdate() override;
    void Refresh() override;
    void OnResourcesLoaded() override;
    void OnButton(int32_t widgetId) override;

    void ChangeProfile();
    static void OnNameForPlayers(intptr_t, bool ok, const std::wstring& name);

    // Whether the point lies over the change line; false without the anchor or the fonts.
    [[nodiscard]] bool IsOverChangeLine(float x, float y) const;
    [[nodiscard]] bool IsHighlighted() const { return m_currentColor == m_highlightColor; }
    [[nodiscard]] uint32_t GetCurrentColor() const { return m_currentColor; }
    [[nodiscard]] uint32_t GetHighlightColor() const { return m_highlightColor; }
    [[nodiscard]] uint32_t GetNormalColor() const { return m_normalColor; }
    [[nodiscard]] const std::wstring& GetGreeting() const { return m_greeting; }
    [[nodiscard]] const std::wstring& GetPlayerName() const { return m_playerName; }

private:
    [[nodiscard]] bool CanDraw() const;
    [[nodiscard]] bool GreetsCurrentPlayer() const;
    // Where the greeting stands: the anchor's world position plus the shift.
    [[nodiscard]] KS_VECTOR2 TextOrigin() const;
    // The colour with its alpha scaled by the anchor's, so the text fades with the window.
    [[nodiscard]] uint32_t Faded(uint32_t argb) const;

    KS_FONT_REF m_fontMed;
    KS_FONT_REF m_fontBig;
    uint32_t m_highlightColor = kUnset;
    uint32_t m_normalColor = kUnset;
    KS_VECTOR2 m_shift;
    KS_TRANSFORM3* m_anchor = nullptr;
    // The anchor widget: the text fades in and out with it.
    const KC_GUI_OBJECT* m_anchorWidget = nullptr;
    std::wstring m_greeting;
    std::wstring m_playerName;
    bool m_greetsPlayer = false;
    std::wstring m_changeText;
    uint32_t m_currentColor = kUnset;
    float m_halfWidth = 0.0f;
    float m_halfLineHeight = 0.0f;
};

} // namespace KAV
