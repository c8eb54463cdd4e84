#pragma once
// The confirm window with one more line of text in a registered font of its own, centred on
// the window: the player list shows the name of the player it is about to delete there.

#include <memory>
#include <string>

#include "engine/gui/KCWindow_Confirm.h"

namespace KAV {

class KCFontText;

class gcWindow_ConfirmEx : public KCWindow_Confirm {
public:
    static constexpr const char* kType = "GG_WINDOW_CONFIRM_EX";

    gcWindow_ConfirmEx() = default;
    ~gcWindow_ConfirmEx() override = default;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void Draw() override;
    // "font_extra_text": the name of the registered font.
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnResourcesLoaded() override;

    void SetExtraText(const std::wstring& text) { m_extraText = text; }
    [[nodiscard]] const std::wstring& GetExtraText() const { return m_extraText; }
    [[nodiscard]] const std::string& GetFontName() const { return m_fontName; }
    [[nodiscard]] KCFontText* GetFont() const { return m_font; }

private:
    std::wstring m_extraText;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    std::string m_fontName;
    KCFontText* m_font = nullptr;
};

} // namespace KAV
