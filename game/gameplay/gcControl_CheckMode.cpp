/*
 * Keeps the choice of the primary tool in a check box and tells the delegates when it is set. Load
 * builds the widget tree and finds the box in it; the state is then read straight from the box,
 * with no second copy here. A press, a "tool" command and Reset all end in the same kToolChanged
 * notice.
 */
#include "game/gameplay/gcControl_CheckMode.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/KC_GUI_OBJECT.h"

namespace KAV {

gcControl_CheckMode::gcControl_CheckMode(const gcGameplayServices* services)
    : gcControl_Base("check_mode", services)
{}

gcControl_CheckMode::~gcControl_CheckMode() = default;

bool gcControl_CheckMode::Load()
{
    // m_checkBox points into the tree, so a second call must not rebuild it.
    if (m_loaded)
        return false;
    pugi::xml_document* document = LoadDescription("check_mode");
    m_gui.BuildFromXml(document->document_element());
    LocaliseGuiTextsFromXml(&m_gui.Node(), Services() ? Services()->strings : nullptr);
    m_checkBox = dynamic_cast<KC_GUI_CHECKBOX_INTERFACE*>(m_gui.Node().FindChild(kCheckBoxId));
    ReleaseDescription(document);
    m_loaded = true;
    return true;
}

void gcControl_CheckMode::Draw()
{
    m_gui.Draw();
}

int32_t gcControl_CheckMode::Update()
{
    m_gui.lastEvent = m_gui.Node().DispatchUpdate();
    return 0;
}

int32_t gcControl_CheckMode::OnMouseDown(int32_t)
{
    if (IsBlocked())
        return 0;
    KS_GUI_EVENT* event = m_gui.Node().DispatchMouseDown();
    m_gui.lastEvent = event;
    if (!event || event->id != kCheckBoxId)
        return 0;
    TellDelegates(gcControl_Delegate::kToolChanged);
    return kInputTaken;
}

void gcControl_CheckMode::Show()
{
    // A repeated Show must not acquire the resources again, since Hide releases them once.
    if (m_resourcesBound)
        return;
    m_gui.AcquireResources();
    m_resourcesBound = true;
}

void gcControl_CheckMode::Hide()
{
    m_gui.ReleaseResources();
    m_resourcesBound = false;
}

void gcControl_CheckMode::OnCommand(const Tokens& tokens)
{
    // The expected tokens are this control's key, "tool" and a truth value; anything else goes to
    // the base class.
    if (tokens.size() >= 2 && tokens[0] == Key() && tokens[1] == "tool") {
        SetPrimaryTool(StringToBool(tokens.size() > 2 ? tokens[2] : std::string()), false);
        return;
    }
    gcControl_Base::OnCommand(tokens);
}

void gcControl_CheckMode::SetPrimaryTool(bool square, bool animate)
{
    if (!m_checkBox)
        return;
    // The second argument is the reverse of `animate`: a command passes true here, Reset passes
    // false.
    m_checkBox->SetChecked(square, !animate);
    // Sent even if the box already had this state, so a delegate may be told without a real
    // change.
    TellDelegates(gcControl_Delegate::kToolChanged);
}

bool gcControl_CheckMode::IsPrimaryToolSquare() const
{
    return !m_checkBox || m_checkBox->IsChecked();
}

} // namespace KAV
