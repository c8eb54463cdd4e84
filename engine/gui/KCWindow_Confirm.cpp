/*
 * Turns a button id into a yes, no or other answer through one table and fills the message label
 * from a format text. The label is looked up when the GUI has loaded, so a message set earlier is
 * dropped. On a known id both callbacks run first and the window hides afterwards.
 */
#include "engine/gui/KCWindow_Confirm.h"

#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KC_GUI_WLABEL.h"

namespace KAV {

namespace {

struct Answer {
    int32_t id;
    bool boolResult;
    int32_t intResult;
};

constexpr Answer kAnswers[] = {
    {KCWindow_Confirm::kYesId, true, 1},
    {KCWindow_Confirm::kNoId, false, -1},
    {KCWindow_Confirm::kOtherId, false, 0},
};

} // namespace

void KCWindow_Confirm::OnGuiLoaded(const pugi::xml_node&)
{
    m_messageLabel = dynamic_cast<KC_GUI_WLABEL*>(FindWidget(kMessageLabelId));
}

void KCWindow_Confirm::OnButton(int32_t widgetId)
{
    for (const Answer& answer : kAnswers) {
        if (answer.id != widgetId)
            continue;
        boolResultCallback(answer.boolResult);
        intResultCallback(answer.intResult);
        HideSelf();
        return;
    }
}

void KCWindow_Confirm::HideSelf()
{
    KCWindowManager* manager = GetManager();
    // Without a manager, or with no open window under this name, nothing is hidden.
    if (KCWindow* self = manager ? manager->FindOpenWindow(GetName()) : nullptr)
        self->Hide(false);
}

void KCWindow_Confirm::SetMessageArgs(std::span<const KS_FORMAT_ARG> args)
{
    if (!m_messageLabel)
        return;
    // Taken while the stored format is still empty, because SetWideText below overwrites the
    // label; reading it again would use a finished message as the format.
    if (m_messageFormat.empty())
        m_messageFormat = m_messageLabel->Text();
    wchar_t buffer[kMessageCapacity] = {};
    (void)FormatWideV(buffer, kMessageCapacity, m_messageFormat.c_str(), args);
    m_messageLabel->SetWideText(buffer);
}

std::unique_ptr<KCWindow> CreateConfirmWindow()
{
    return std::make_unique<KCWindow_Confirm>();
}

KCWindowCreatorMap::Creator RegisterConfirmWindowCreator()
{
    return KCWindowCreatorMap::Register("G_WINDOW_CONFIRM", &CreateConfirmWindow);
}

namespace {
const KCWindowCreatorMap::Creator InitConfirmWindowCreator = RegisterConfirmWindowCreator();
} // namespace

} // namespace KAV
