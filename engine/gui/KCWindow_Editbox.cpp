/*
 * Drives a text entry window from show to answer. Each show clears the line box and disables OK,
 * each release judges the text again, and SetValid turns the verdict into the OK state and the
 * error label. Widgets are looked up in OnGuiLoaded and may be missing, so their uses are guarded
 * by null checks.
 */
#include "engine/gui/KCWindow_Editbox.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_WLABEL.h"

namespace KAV {

namespace {

uint32_t ReadHexSetting(const pugi::xml_node& settings, const char* key, uint32_t fallback)
{
    // An attribute wins over a child element of the same name; with neither, the current colour is
    // kept.
    const pugi::xml_attribute attribute = settings.attribute(key);
    if (attribute)
        return HexStringToUInt(attribute.value());
    const pugi::xml_node child = settings.child(key);
    return child ? HexStringToUInt(child.text().get()) : fallback;
}

} // namespace

void KCWindow_Editbox::OnGuiLoaded(const pugi::xml_node&)
{
    m_okButton = dynamic_cast<KC_GUI_BUTTON5*>(FindWidget(kOkId));
    m_lineBox = dynamic_cast<KC_GUI_LINEBOX*>(FindWidget(kLineBoxId));
    m_errorLabel = dynamic_cast<KC_GUI_WLABEL*>(FindWidget(kErrorLabelId));
    if (m_lineBox) {
        m_lineBox->pressFocusLocked = true;
        m_lineBox->refusedCharacters = kRefusedCharacters;
    }
}

void KCWindow_Editbox::OnLoadSettings(const pugi::xml_node& settings)
{
    m_textColor = ReadHexSetting(settings, "text_color", m_textColor);
    m_errorTextColor = ReadHexSetting(settings, "text_color_error", m_errorTextColor);
}

void KCWindow_Editbox::OnShowBegin()
{
    if (m_lineBox) {
        m_lineBox->SetFontColor(m_textColor);
        (void)m_lineBox->SetText(std::wstring());
    }
    // Must follow the clearing of the text: SetValid reads the text back and would show the error
    // label for a leftover one.
    SetValid(false);
}

void KCWindow_Editbox::OnShowEnd()
{
    if (m_lineBox)
        m_lineBox->SetFocus(true);
}

KS_GUI_EVENT* KCWindow_Editbox::OnMouseUp(int32_t code)
{
    // The base class handles the release first, so the text is judged as that left it; its event
    // is returned unchanged.
    KS_GUI_EVENT* result = KCWindow::OnMouseUp(code);
    if (m_lineBox)
        JudgeText();
    return result;
}

void KCWindow_Editbox::JudgeText()
{
    const std::wstring text = m_lineBox->GetText();
    // Empty text skips the validator and leaves the font colour as it was.
    if (text.empty()) {
        SetValid(false);
    } else if (validatorCallback.IsSet()) {
        const bool valid = CallValidator(text);
        SetValid(valid);
        m_lineBox->SetFontColor(valid ? m_textColor : m_errorTextColor);
    } else {
        SetValid(true);
    }
}

std::wstring KCWindow_Editbox::GetText() const
{
    return m_lineBox ? m_lineBox->GetText() : std::wstring();
}

void KCWindow_Editbox::SetValid(bool valid)
{
    if (!m_okButton)
        return;
    // Hidden first, so a valid or empty text leaves no error showing from an earlier verdict.
    if (m_errorLabel)
        m_errorLabel->SetVisible(false);
    m_okButton->SetState(valid ? KC_GUI_BUTTON5::kNormal : KC_GUI_BUTTON5::kDisabled);
    if (m_errorLabel && !valid && !GetText().empty())
        m_errorLabel->SetVisible(true);
}

void KCWindow_Editbox::CallResult(bool ok, const std::wstring& text) const
{
    resultCallback(ok, text);
}

bool KCWindow_Editbox::CallValidator(const std::wstring& text) const
{
    return validatorCallback.IsSet() ? validatorCallback(text) : true;
}

void KCWindow_Editbox::OnButton(int32_t widgetId)
{
    if (widgetId != kOkId && widgetId != kCancelId)
        return;
    // Cancel passes the typed text too, so the owner must look at the flag before using it.
    CallResult(widgetId == kOkId, GetText());
    KCWindowManager* manager = GetManager();
    if (KCWindow* self = manager ? manager->FindOpenWindow(GetName()) : nullptr)
        self->Hide(false);
}

} // namespace KAV
