#pragma once
// A one-line text entry (line box 2) with OK (3) and Cancel (4): the text is judged after
// every release through the owner's validator, OK stays disabled while the text is empty or
// refused, an error label (5) shows a refused text, and the answer goes to the owner's result
// callback before the window hides itself.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/KCWindow.h"

namespace KAV {

class KC_GUI_BUTTON5;
class KC_GUI_LINEBOX;
class KC_GUI_WLABEL;

class KCWindow_Editbox : public KCWindow {
public:
    static constexpr int32_t kLineBoxId = 2;
    static constexpr int32_t kOkId = 3;
    static constexpr int32_t kCancelId = 4;
    static constexpr int32_t kErrorLabelId = 5;
    // Characters a name may not hold: they would upset file names and the text formats.
    static constexpr const wchar_t* kRefusedCharacters = L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

    KCWindow_Editbox() = default;
    ~KCWindow_Editbox() override = default;

    KS_GUI_EVENT* OnMouseUp(int32_t code) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    // "text_color" and "text_color_error", hexadecimal ARGB.
    void OnLoadSettings(const pugi::xml_node& settings) override;
    // Empty text, normal colour, OK disabled.
    void OnShowBegin() override;
    // The line box takes the input focus.
    void OnShowEnd() override;
    void OnButton(int32_t widgetId) override;

    [[nodiscard]] std::wstring GetText() const;
    // OK enabled or disabled; the error label shown for a refused, non-empty text.
    void SetValid(bool valid);
    void CallResult(bool ok, const std::wstring& text) const;
    // True without a validator.
    [[nodiscard]] bool CallValidator(const std::wstring& text) const;

    [[nodiscard]] KC_GUI_LINEBOX* GetLineBox() const { return m_lineBox; }
    [[nodiscard]] KC_GUI_BUTTON5* GetOkButton() const { return m_okButton; }
    [[nodiscard]] KC_GUI_WLABEL* GetErrorLabel() const { return m_errorLabel; }
    [[nodiscard]] uint32_t GetTextColor() const { return m_textColor; }
    [[nodiscard]] uint32_t GetErrorTextColor() const { return m_errorTextColor; }

    KS_CALLBACK_PAIR<void, bool, const std::wstring&> resultCallback;
    KS_CALLBACK_PAIR<bool, const std::wstring&> validatorCallback;

private:
    void JudgeText();

    KC_GUI_LINEBOX* m_lineBox = nullptr;
    KC_GUI_BUTTON5* m_okButton = nullptr;
    KC_GUI_WLABEL* m_errorLabel = nullptr;
    uint32_t m_textColor = 0xFFFFFFFF;
    uint32_t m_errorTextColor = 0xFFFF0000;
};

} // namespace KAV
