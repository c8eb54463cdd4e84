/*
 * Gives the controls their shared plumbing: event registration, text commands, the background
 * sprite, description files and the telling of delegates. Construction registers with the
 * dispatcher and destruction unregisters, so the services and their dispatcher must outlive the
 * control. Level-start events and commands both end in virtual calls, which lets a derived control
 * change what a reset or a word does. Null services are tolerated: events, sounds and the host
 * then drop out, but a description cannot be loaded.
 */
#include "game/gameplay/gcControl_Base.h"

#include <algorithm>

#include "engine/app/KCSoundLibrary.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

gcControl_Base::gcControl_Base(std::string key, const gcGameplayServices* services)
    : m_key(std::move(key)), m_services(services)
{
    SetHandler(kEventLevelStarted, EventClosure::Bind<&gcControl_Base::OnLevelStarted>(this));
    if (m_services && m_services->dispatcher)
        m_services->dispatcher->AddListener(this);
}

gcControl_Base::~gcControl_Base()
{
    if (m_services && m_services->dispatcher)
        m_services->dispatcher->RemoveListener(this);
}

void gcControl_Base::OnLevelStarted()
{
    // Reset comes first because a derived one may drop the running move that would have lifted the
    // block; the unblocking after it makes sure no block outlives the level.
    Reset();
    SetBlocked(false);
}

void gcControl_Base::Draw()
{
    if (m_background)
        m_background->Draw();
}

void gcControl_Base::Relayout()
{
    // autoX and autoY act as fractions of the screen: 0.5 on a screen 800 wide puts x at 400.
    m_transform.position.x = KS_TRANSFORM3_AUTO::ScreenWidth() * m_transform.autoX;
    m_transform.position.y = KS_TRANSFORM3_AUTO::ScreenHeight() * m_transform.autoY;
}

void gcControl_Base::Show()
{
    if (m_shown)
        return;
    if (m_background)
        m_background->BindTexture();
    m_shown = true;
}

void gcControl_Base::Hide()
{
    if (m_background)
        m_background->UnbindTexture();
    m_shown = false;
}

void gcControl_Base::OnCommand(const Tokens& tokens)
{
    if (tokens.size() < 2 || tokens[0] != m_key)
        return;
    // A missing third word counts as an empty string, so a two-word command still reaches the
    // flag.
    const std::string value = tokens.size() > 2 ? tokens[2] : std::string();
    if (tokens[1] == "is_block")
        SetBlocked(StringToBool(value));
    else if (tokens[1] == "visible")
        m_visible = StringToBool(value);
}

void gcControl_Base::ExecuteCommand(const std::string& text)
{
    OnCommand(SplitStringBySubstring(true, text, "::"));
}

void gcControl_Base::AddDelegate(gcControl_Delegate* delegate)
{
    // A null or already listed delegate is ignored, so nobody is told twice.
    if (delegate &&
        std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
        m_delegates.push_back(delegate);
}

void gcControl_Base::TellDelegates(int32_t controlKey) const
{
    // A delegate may add another while it is told: walk a copy.
    const std::vector<gcControl_Delegate*> delegates = m_delegates;
    for (gcControl_Delegate* delegate : delegates)
        delegate->OnControlAction(controlKey);
}

void gcControl_Base::LoadBackground(const pugi::xml_node& element)
{
    m_background.reset();
    if (const pugi::xml_node background = element.child("background")) {
        m_background = std::make_unique<G_SPRITE>(background);
        // The sprite points at this control's transform, so the control must stay where it is in
        // memory.
        if (m_background->transform)
            m_background->transform->parent = &m_transform;
    }
    m_transform.Load(element.child("TRANSFORM"));
}

pugi::xml_document* gcControl_Base::LoadDescription(const std::string& entry) const
{
    const KCPropertyMap* files = m_services ? m_services->gameplayFiles : nullptr;
    const KCProperty* name = files ? files->Find(entry) : nullptr;
    pugi::xml_document* document =
        name && g_resources ? g_resources->GetXmlByName(name->GetText()) : nullptr;
    if (!document || !document->document_element())
        FatalLoadError("gameplay." + entry);
    return document;
}

void gcControl_Base::ReleaseDescription(pugi::xml_document* document)
{
    if (document && g_resources)
        g_resources->ReleaseXml(document);
}

void gcControl_Base::PlaySound(const std::string& name) const
{
    if (m_services && m_services->sounds)
        (void)m_services->sounds->PlaySound(name);
}

} // namespace KAV
