#pragma once
// The one-line text input: a textured box with a blinking caret. A left click into it gives
// it the focus (unless the owner locked that); while focused it inserts the typed
// characters at the caret within a character limit, a pixel limit and the width of its input
// area, never a refused or a control character, and handles backspace, delete, left and
// right. Keys reach it through the mouse-down walk, as the window offers every key press to
// its tree.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KS_HIT_AREA.h"
#include "engine/scene/KCBitmapFont.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_LINEBOX : public KC_GUI_OBJECT {
public:
    static constexpr uint32_t kNoCharacterLimit = std::numeric_limits<uint32_t>::max();
    static constexpr int32_t kNoPixelLimit = std::numeric_limits<int32_t>::max();
    static constexpr float kDefaultBlinkTime = 0.5f;
    static constexpr float kDefaultMargin = 4.0f;
    static constexpr wchar_t kCaret = L'|';

    KC_GUI_LINEBOX(int32_t id, const std::string& boxTextureName,
                   const std::string& fontTextureName, const std::string& fontName);
    ~KC_GUI_LINEBOX() override;

    // The caret's blink while focused; hidden without focus.
    KS_GUI_EVENT* Update() override;
    void Draw() override;
    KS_GUI_EVENT* OnMouseDown() override;
    KS_GUI_EVENT* OnMouseMove() override { return nullptr; }
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // Replaces the text and puts the caret at 0; refused (false) before the build, over a
    // limit, wider than the input area, or holding a control character.
    bool SetText(const std::wstring& text);
    [[nodiscard]] std::wstring GetText() const { return m_text; }
    void SetMargins(float left, float top, float right, float bottom);
    // Anchor code 0 to 8; its column sets left, centre or right. Nothing without a font.
    void SetAlignment(int32_t code);
    // The text colour (ARGB); kept until the font exists, then written into its vertices.
    void SetFontColor(uint32_t argb);

    // Texts the description gives before the font exists: applied by the build.
    void SetInitialText(const std::wstring& text) { m_initialText = text; }
    void SetInitialAlignment(int32_t code) { m_initialAlignment = code; }

    [[nodiscard]] int32_t Caret() const { return m_caret; }
    [[nodiscard]] bool IsCaretVisible() const { return m_caretVisible; }
    [[nodiscard]] bool IsBuilt() const { return m_built; }
    [[nodiscard]] int32_t Alignment() const { return m_alignment; }
    [[nodiscard]] const KS_HIT_AREA& InputArea() const { return m_inputArea; }
    [[nodiscard]] const KS_TRANSFORM3& InputAreaTransform() const { return m_areaTransform; }
    [[nodiscard]] const KS_TRANSFORM3& TextTransform() const { return m_textTransform; }
    [[nodiscard]] KCBitmapFont* Font() const { return m_font.get(); }

    // A locked box keeps its focus when a press elsewhere moves the walk's focus: the
    // owner gave it and takes it back.
    [[nodiscard]] bool KeepsFocusInWalks() const override { return pressFocusLocked; }

    // Set directly by the owner.
    std::wstring refusedCharacters;
    bool pressFocusLocked = false; // a click neither gives nor takes the focus
    uint32_t characterLimit = kNoCharacterLimit;
    int32_t pixelLimit = kNoPixelLimit;
    int32_t letterSpacing = 0;
    float blinkTime = kDefaultBlinkTime;

private:
    void Build(const pugi::xml_node& fontElement);
    void ApplyMargins();
    void HandleKey();
    [[nodiscard]] bool MayInsert(int code, wchar_t character) const;
    [[nodiscard]] int32_t TextWidth(const std::wstring& text) const;
    void DrawText();

    float m_margins[4] = {kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    std::wstring m_text;
    KS_HIT_AREA m_inputArea;
    std::unique_ptr<KCBitmapFont> m_font;
    std::unique_ptr<KS_QUAD> m_box;
    std::string m_boxTextureName;
    std::string m_fontTextureName;
    std::string m_fontName;
    KS_TEXTURE* m_boxTexture = nullptr;
    KS_TEXTURE* m_fontTexture = nullptr;
    uint32_t m_fontColor = 0xFFFFFFFF;
    KS_TRANSFORM3 m_areaTransform;
    KS_TRANSFORM3 m_textTransform;
    int32_t m_alignment = 3;
    int32_t m_caret = 0;
    bool m_caretVisible = true;
    float m_blinkTimer = kDefaultBlinkTime;
    bool m_built = false;
    std::wstring m_initialText;
    int32_t m_initialAlignment = 3;
};

// True for the characters no text may hold: U+0000 to U+001F and U+007F.
[[nodiscard]] bool IsControlCharacter(wchar_t character);

} // namespace KAV
