/*
 * Tracks whether a selection is under way and whether the pointer is over the sprite, and fades
 * the sprite's colour as these change. The selection event sets the active state, pointer moves or
 * the focus command set the focus, and a release with both leads to ResetSelection, which tells
 * the delegates and clears both. A release without a selection opens the feedback window, whose
 * show-end callback comes back here to close it. A missing or unloadable sprite turns off drawing,
 * updates and mouse handling, while Load still succeeds.
 */
#include "game/gameplay/gcControl_ButtonResetSelection.h"

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KS_COLOR.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KCWindow.h"
#include "engine/scene/KC_BOT_COLOR.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/GEElement.h"

namespace KAV {

namespace {

void ReadColor(const pugi::xml_node& element, const char* name, uint32_t& color)
{
    // An absent attribute leaves the caller's colour alone, so the default stays.
    if (const pugi::xml_attribute attribute = element.attribute(name)) {
        KS_COLOR parsed(color);
        parsed.Parse(attribute.value());
        color = parsed.argb;
    }
}

} // namespace

gcControl_ButtonResetSelection::gcControl_ButtonResetSelection(const gcGameplayServices* services)
    : gcControl_Base("reset_selection", services)
{
    SetHandler(
        kEventSelectionStarted,
        CellWithTypeClosure::Bind<&gcControl_ButtonResetSelection::OnSelectionStarted>(this));
    if (m_sprite.transform)
        m_sprite.transform->parent = &Transform();
}

gcControl_ButtonResetSelection::~gcControl_ButtonResetSelection()
{
    m_bots.DeleteAll();
}

bool gcControl_ButtonResetSelection::Load()
{
    pugi::xml_document* document = LoadDescription("reset_selection");
    const pugi::xml_node element = document->document_element();
    LoadBackground(element);
    if (const pugi::xml_attribute time = element.attribute("time"))
        m_time = AsciiToFloat(time.value());
    ReadColor(element, "begin_color", m_beginColor);
    ReadColor(element, "mid_color", m_midColor);
    ReadColor(element, "end_color", m_endColor);
    const pugi::xml_node sprite = element.child("sprite");
    m_enabled = sprite && m_sprite.Load(sprite);
    if (m_sprite.transform)
        m_sprite.transform->parent = &Transform();
    ReleaseDescription(document);
    return true;
}

void gcControl_ButtonResetSelection::Draw()
{
    if (!m_enabled || !IsVisible())
        return;
    gcControl_Base::Draw();
    m_sprite.Draw();
}

int32_t gcControl_ButtonResetSelection::Update()
{
    if (m_enabled)
        m_bots.Update();
    return 0;
}

bool gcControl_ButtonResetSelection::IsPointerInside() const
{
    if (!m_sprite.transform || !g_input)
        return false;
    const KS_TRANSFORM3 world = m_sprite.transform->GetWorld();
    // Taking the pivot off the position gives the top left corner. At position (100, 50) with
    // pivot (20, 10) and size 40 by 30 the pointer counts as inside from x 80 to 120 and y 40 to
    // 70, edges included.
    const float left = world.position.x - world.pivot.x;
    const float top = world.position.y - world.pivot.y;
    const auto x = static_cast<float>(g_input->mouseX);
    const auto y = static_cast<float>(g_input->mouseY);
    return left <= x && x <= left + m_sprite.Width() && top <= y && y <= top + m_sprite.Height();
}

int32_t gcControl_ButtonResetSelection::OnMouseMove()
{
    if (m_enabled && m_active && !IsBlocked())
        SetFocus(IsPointerInside());
    return 0;
}

int32_t gcControl_ButtonResetSelection::OnMouseUp(int32_t)
{
    if (!m_enabled || IsBlocked())
        return 0;
    if (!m_active) {
        if (IsPointerInside() && Host()) {
            if (KCWindow* window = Host()->OpenWindow(kFeedbackWindow))
                window->showEndCallback.Set(reinterpret_cast<intptr_t>(this),
                                            &gcControl_ButtonResetSelection::FeedbackShown);
        }
        // Reported as not taken even when the window has been opened.
        return 0;
    }
    if (!m_focus)
        return 0;
    ResetSelection();
    return kInputTaken;
}

void gcControl_ButtonResetSelection::Show()
{
    if (!m_enabled)
        return;
    if (!m_shown)
        gcControl_Base::Show();
    m_sprite.BindTexture();
    m_sprite.SetColor(m_beginColor);
}

void gcControl_ButtonResetSelection::Hide()
{
    if (!m_enabled)
        return;
    gcControl_Base::Hide();
    m_sprite.UnbindTexture();
}

void gcControl_ButtonResetSelection::OnCommand(const Tokens& tokens)
{
    // The two words of its own are handled first; anything else, the block and visible words
    // included, goes to the base, which checks the key again.
    if (tokens.size() >= 2 && tokens[0] == Key()) {
        if (tokens[1] == "focus") {
            SetFocus(StringToBool(tokens.size() > 2 ? tokens[2] : std::string()));
            return;
        }
        if (tokens[1] == "reset") {
            ResetSelection();
            return;
        }
    }
    gcControl_Base::OnCommand(tokens);
}

void gcControl_ButtonResetSelection::FadeTo(uint32_t color)
{
    m_bots.Add(NewBotColor(m_time, &m_sprite, color, 0.0f));
}

void gcControl_ButtonResetSelection::OnSelectionStarted(gcElement*, GEElement::Type)
{
    FadeTo(m_midColor);
    m_active = true;
}

void gcControl_ButtonResetSelection::SetFocus(bool on)
{
    // Pointer moves call this again and again, so an unchanged focus must not add another fade to
    // the list.
    if (on == m_focus)
        return;
    FadeTo(on ? m_endColor : m_midColor);
    m_focus = on;
}

void gcControl_ButtonResetSelection::ResetSelection()
{
    TellDelegates(gcControl_Delegate::kResetSelection);
    FadeTo(m_beginColor);
    m_active = false;
    m_focus = false;
}

void gcControl_ButtonResetSelection::FeedbackShown(intptr_t button)
{
    (void)reinterpret_cast<gcControl_ButtonResetSelection*>(button)->OnFeedbackClosed();
}

int gcControl_ButtonResetSelection::OnFeedbackClosed()
{
    // The window is looked up again by name because the callback carries only the button; when it
    // is no longer open there is nothing to close.
    KCWindow* window = Host() ? Host()->FindOpenWindow(kFeedbackWindow) : nullptr;
    if (!window)
        return 0;
    window->Hide(false);
    // The callback holds a raw pointer to this control, so it is cleared once it has done its
    // work.
    window->showEndCallback.Clear();
    return 1;
}

} // namespace KAV
