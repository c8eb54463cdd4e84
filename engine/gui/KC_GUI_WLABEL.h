#pragma once
// A wide text drawn with a BMFont description and its texture. The text is usually a
// string-table key that the localiser replaces; it is always drawn verbatim.

#include <cstdint>
#include <string>

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/scene/KCFontText.h"

namespace KAV {

class KC_GUI_WLABEL : public KC_GUI_OBJECT {
public:
    KC_GUI_WLABEL(int32_t id, const std::string& fontName, const std::string& fontTextureName,
                  const std::wstring& text);
    ~KC_GUI_WLABEL() override;

    void Draw() override;
    // Loads the font description once; later calls only take the texture back.
    void AcquireResources() override;
    void ReleaseResources() override;
    // The text colour keeps its red, green and blue and takes the alpha.
    void SetAlpha(float alpha) override;

    // The UTF-8 text as wide text; the font makes room for it.
    void SetText(const std::string& utf8);
    void SetWideText(const std::wstring& text);
    [[nodiscard]] const std::wstring& Text() const { return m_text; }
    [[nodiscard]] KCFontText& Font() { return m_font; }
    [[nodiscard]] bool IsLoaded() const { return m_loaded; }

    // Pixels between lines; 0 keeps the font's own.
    int32_t lineHeight = 0;

private:
    std::wstring m_text;
    KCFontText m_font;
    std::string m_fontName;
    std::string m_fontTextureName;
    KS_TEXTURE* m_texture = nullptr;
    bool m_loaded = false;
};

} // namespace KAV
