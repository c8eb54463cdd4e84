#include "engine/gui/KCWindow.h"

#include <cstdlib>

#include "engine/app/KCEngine.h"
#include "engine/core/KS_COLOR.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KCBot_Animation.h"
#include "engine/scene/KCBot_GuiHide.h"
#include "engine/scene/KCBot_GuiShow.h"
#include "engine/scene/KCBot_LerpTick.h"
#include "engine/scene/KCBot_Move.h"
#include "engine/scene/KCBot_MoveLoop.h"
#include "engine/scene/KC_BOT_COLOR.h"
#include "engine/scene/KC_BOT_MOVE.h"
#include "engine/scene/KC_BOT_SLEEP.h"
#include "engine/scene/KT_BOT_SLEEP.h"

namespace KAV {

namespace {

// The end of a show or hide: it fires when its own time has run out, never when the
// window settles its other animations (a second end still queued must not run early).
class EndOfAnimation : public KC_BOT_SLEEP {
public:
    using KC_BOT_SLEEP::KC_BOT_SLEEP;
    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override
    {
        return message == kMsgFinish ? kBotContinue : KC_BOT_SLEEP::OnMessage(message, x, y, z, data);
    }
};

uint32_t ReadUnsigned(const char* text)
{
    const unsigned long long value = std::strtoull(text ? text : "", nullptr, 10);
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

uint32_t ReadColor(const pugi::xml_node& node, const char* name, uint32_t fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return fallback;
    KS_COLOR color(fallback);
    color.Parse(attribute.value());
    return color.ToUInt32();
}

// The transform's position taken from its screen fractions.
void PlaceByFractions(KS_TRANSFORM3_AUTO& transform, float fx, float fy)
{
    transform.autoX = fx;
    transform.autoY = fy;
    transform.position.x = KCWindow::kScreenWidth * fx;
    transform.position.y = KCWindow::kScreenHeight * fy;
}

// Where a slide of this type starts (show) or ends (hide) for a window resting at (fx, fy):
// one screen further along the slide's axis. False for the types that do not slide.
bool SlideFractions(int32_t type, bool showing, float fx, float fy, float& outX, float& outY)
{
    outX = fx;
    outY = fy;
    // A show comes from the side a hide of the same type goes to the opposite of.
    const bool towardsFar =
        showing ? (type == KCWindow::kShowMoveUp || type == KCWindow::kShowMoveLeft)
                : (type == KCWindow::kShowMoveDown || type == KCWindow::kShowMoveRight);
    switch (type) {
    case KCWindow::kShowMoveUp:
    case KCWindow::kShowMoveDown:
        outY = towardsFar ? 3.0f * fy : -fy;
        return true;
    case KCWindow::kShowMoveLeft:
    case KCWindow::kShowMoveRight:
        outX = towardsFar ? 3.0f * fx : -fx;
        return true;
    default:
        return false;
    }
}

float ScreenCentreX()
{
    return g_engine ? static_cast<float>(g_engine->width) / 2.0f : KCWindow::kScreenWidth / 2.0f;
}

float ScreenCentreY()
{
    return g_engine ? static_cast<float>(g_engine->height) / 2.0f : KCWindow::kScreenHeight / 2.0f;
}

void* CodeAsData(int32_t code)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(code));
}

} // namespace

// --- construction ------------------------------------------------------------------------

KCWindow::KCWindow()
    : m_guiRoot(std::make_unique<KC_GUI_ROOT>()),
      m_transform(std::make_unique<KS_TRANSFORM3_AUTO>())
{
    GetGuiObject()->Transform().parent = m_transform.get();
    m_endOfHide.userData = reinterpret_cast<intptr_t>(this);
    m_endOfHide.function = &KCWindow::OnHideEnded;
    m_endOfShow.userData = reinterpret_cast<intptr_t>(this);
    m_endOfShow.function = &KCWindow::OnShowEnded;
}

KCWindow::~KCWindow()
{
    m_scriptedBots.DeleteAll();
    m_objects.DeleteAll();
    m_animations.DeleteAll();
}

KC_GUI_OBJECT* KCWindow::GetGuiObject() const
{
    return &m_guiRoot->Node();
}

KC_GUI_OBJECT* KCWindow::FindWidget(int32_t id) const
{
    return GetGuiObject()->FindChild(id);
}

// --- loading -----------------------------------------------------------------------------

int32_t KCWindow::ParseShowType(const std::string& text)
{
    static const char* const names[] = {"SH_MOMENTAL",  "SH_FADE",      "SH_MOVE_UP",
                                        "SH_MOVE_DOWN", "SH_MOVE_LEFT", "SH_MOVE_RIGHT"};
    for (int32_t code = 0; code < 6; ++code)
        if (text == names[code])
            return code;
    return kShowLinear;
}

int32_t KCWindow::ParsePositionType(const std::string& text)
{
    if (text == "POS_MIDDLE_SCREEN")
        return kPosMiddle;
    if (text == "POS_IN_PIX")
        return kPosPixels;
    return kPosFractions;
}

void KCWindow::LoadXml(const pugi::xml_node& window)
{
    if (!window)
        return;
    ReadAttributes(window);
    OnLoadXml(window);
    if (const pugi::xml_node gui = window.child("GUI")) {
        m_guiRoot->BuildFromXml(gui);
        OnGuiLoaded(gui);
    }
    LoadBackground(window.child("background"));
    LoadBots(window.child("bots"));
    LoadSounds(window.child("sounds"));
    pugi::xml_node settings = window.child("settings");
    if (!settings)
        settings = window.child("SETTINGS");
    if (settings)
        OnLoadSettings(settings);
}

void KCWindow::ReadAttributes(const pugi::xml_node& window)
{
    if (const pugi::xml_attribute name = window.attribute("_name"))
        m_name = name.value();
    if (const pugi::xml_attribute open = window.attribute("_typeOpen"))
        m_showType = ParseShowType(open.value());
    if (const pugi::xml_attribute close = window.attribute("_typeClose"))
        m_hideType = ParseShowType(close.value());
    if (const pugi::xml_attribute position = window.attribute("_typePos"))
        m_positionType = ParsePositionType(position.value());
    if (const pugi::xml_attribute time = window.attribute("_timeShow");
        time && m_showType != kShowMomental)
        m_showTime = m_hideTime = AsciiToFloat(time.value());
    if (const pugi::xml_attribute time = window.attribute("_timeHide");
        time && m_hideType != kShowMomental)
        m_hideTime = AsciiToFloat(time.value());
    if (const pugi::xml_attribute delay = window.attribute("_delayHide"))
        m_hideDelay = AsciiToFloat(delay.value());
    if (const pugi::xml_attribute delay = window.attribute("_delayShow"))
        m_showDelay = AsciiToFloat(delay.value());
    if (const pugi::xml_attribute modal = window.attribute("_modal"))
        m_modal = FlagFromText(modal.value());
    if (const pugi::xml_attribute layer = window.attribute("layer"))
        m_layer = ReadUnsigned(layer.value());
    if (const pugi::xml_attribute layer = window.attribute("_layer"))
        m_layer = ReadUnsigned(layer.value());
    if (const pugi::xml_attribute position = window.attribute("_position"))
        ReadPosition(position.value());
}

void KCWindow::ReadPosition(const std::string& text)
{
    KS_VECTOR2 point;
    point.Parse(text);
    if (m_positionType == kPosPixels) {
        // The fractions follow the pixels, so that the slides and the hide-end of such a
        // window are measured from where it really stands.
        m_rest.position = KS_VECTOR3{point.x, point.y, 0.0f};
        m_rest.autoX = point.x / kScreenWidth;
        m_rest.autoY = point.y / kScreenHeight;
    } else if (m_positionType == kPosFractions) {
        PlaceByFractions(m_rest, point.x, point.y);
    }
}

void KCWindow::LoadBackground(const pugi::xml_node& background)
{
    if (!background)
        return;
    m_background = std::make_unique<G_SPRITE>(std::string(background.text().get()));
    m_startColor = ReadColor(background, "START_COLOR", m_startColor);
    m_endColor = ReadColor(background, "END_COLOR", m_endColor);
    if (const pugi::xml_attribute size = background.attribute("SIZE")) {
        KS_VECTOR2 extent{m_background->Width(), m_background->Height()};
        extent.Parse(size.value());
        m_background->SetSize(extent.x, extent.y);
    }
    m_background->SetColor(m_startColor);
    m_background->SetHotSpotCode(4);
    m_background->transform->position = KS_VECTOR3{ScreenCentreX(), ScreenCentreY(), 0.0f};
}

void KCWindow::LoadBots(const pugi::xml_node& bots)
{
    for (const pugi::xml_node child : bots.children()) {
        if (child.type() != pugi::node_element)
            continue;
        KCPropertyMap description;
        description.LoadXml(child);
        m_botDescriptions.push_back(description);
    }
}

void KCWindow::LoadSounds(const pugi::xml_node& sounds)
{
    // From the first item on, every later element counts as an item whatever its name.
    for (pugi::xml_node item = sounds.child("item"); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        m_buttonSounds[AsciiToInt(item.attribute("id").value())] = item.attribute("sound").value();
    }
}

std::string KCWindow::GetButtonSound(int32_t widgetId) const
{
    const auto found = m_buttonSounds.find(widgetId);
    return found == m_buttonSounds.end() ? std::string() : found->second;
}

void KCWindow::StartBots()
{
    m_scriptedBots.DeleteAll();
    for (const KCPropertyMap& description : m_botDescriptions)
        AddScriptedBot(description);
}

void KCWindow::AddScriptedBot(const KCPropertyMap& description)
{
    const KCProperty* type = description.Find("type");
    const KCProperty* target = description.Find("gui");
    if (!type || !target)
        return;
    const std::string& kind = type->GetText();
    if (kind == "show" || kind == "hide") {
        for (const std::string& part : SplitString(true, target->GetText(), '|')) {
            if (part.empty())
                continue;
            KC_GUI_OBJECT* widget = FindWidget(AsciiToInt(part));
            if (!widget)
                continue;
            if (kind == "show")
                m_scriptedBots.Add(KCBot_GuiShow::Create(description, widget));
            else
                m_scriptedBots.Add(KCBot_GuiHide::Create(description, widget));
        }
        return;
    }
    KC_GUI_OBJECT* widget = FindWidget(AsciiToInt(target->GetText()));
    if (!widget)
        return;
    if (kind == "move") {
        m_scriptedBots.Add(KCBot_Move::Create(description, &widget->Transform()));
    } else if (kind == "move_loop") {
        m_scriptedBots.Add(KCBot_MoveLoop::Create(description, &widget->Transform()));
    } else if (kind == "animation") {
        if (auto* image = dynamic_cast<KC_GUI_IMAGE*>(widget))
            m_scriptedBots.Add(KCBot_Animation::Create(description, &image->Sprite()));
    }
}

// --- resources ---------------------------------------------------------------------------

void KCWindow::LoadResources()
{
    if (m_resourcesLoaded)
        return;
    m_resourcesLoaded = true;
    m_guiRoot->AcquireResources();
    if (m_background)
        m_background->BindTexture();
    m_objects.Broadcast(kMsgAcquireResources, 0.0f, 0.0f, 0.0f, nullptr);
    OnResourcesLoaded();
}

void KCWindow::ReleaseResources(bool force)
{
    if (!m_resourcesLoaded)
        return;
    if (m_animating && !force) {
        m_releasePending = true;
        return;
    }
    m_releasePending = false;
    m_resourcesLoaded = false;
    m_guiRoot->ReleaseResources();
    if (m_background)
        m_background->UnbindTexture();
    m_objects.Broadcast(kMsgReleaseResources, 0.0f, 0.0f, 0.0f, nullptr);
    OnResourcesReleased();
    if (g_resources)
        (void)g_resources->PurgeUnused();
}

// --- input -------------------------------------------------------------------------------

void KCWindow::StoreLastEvent(KS_GUI_EVENT* event)
{
    m_guiRoot->lastEvent = event;
    m_lastEvent = event;
}

void KCWindow::BroadcastTouch(int32_t message, int32_t code)
{
    m_objects.Broadcast(message, 0.0f, 0.0f, 0.0f, CodeAsData(code));
}

// The widgets judge a press by the hover the moves gave them, and a move may have missed
// some: the window above may have taken it, or the walk ended at the widget the pointer
// left before it reached the one the pointer jumped onto. So the widgets see where the
// pointer is now before the press, walking again while a walk still changes some hover.
void KCWindow::ShowPointerToWidgets()
{
    constexpr int kMaxMoveWalks = 8;
    BroadcastTouch(kMsgTouchMove, 0);
    for (int walk = 0; walk < kMaxMoveWalks; ++walk)
        if (!GetGuiObject()->DispatchMouseMove())
            return;
}

KS_WINDOW_PRESS KCWindow::OnMouseDown(int32_t code)
{
    if (m_animating)
        return KS_WINDOW_PRESS{true, nullptr};
    if (inputOff)
        return {};
    ShowPointerToWidgets();
    StoreLastEvent(GetGuiObject()->DispatchMouseDown());
    KS_GUI_EVENT* event = m_lastEvent;
    BroadcastTouch(kMsgTouchDown, code);
    if (event && event->code == kGuiEventClicked)
        OnButton(event->id);
    return KS_WINDOW_PRESS{false, event};
}

KS_GUI_EVENT* KCWindow::OnMouseUp(int32_t code)
{
    if (m_animating || inputOff)
        return nullptr;
    StoreLastEvent(GetGuiObject()->DispatchMouseUp());
    KS_GUI_EVENT* event = m_lastEvent;
    BroadcastTouch(kMsgTouchUp, code);
    if (event && event->code == kGuiEventClicked) {
        const int32_t id = event->id;
        clickSoundHook(GetButtonSound(id));
        OnButton(id);
        clickCallback(id);
    }
    return event;
}

KS_GUI_EVENT* KCWindow::OnMouseMove()
{
    if (m_animating || inputOff)
        return nullptr;
    BroadcastTouch(kMsgTouchMove, 0);
    StoreLastEvent(GetGuiObject()->DispatchMouseMove());
    return m_lastEvent;
}

// --- frame -------------------------------------------------------------------------------

int32_t KCWindow::Update()
{
    if (m_closed)
        return 0;
    m_scriptedBots.Update();
    m_animations.Update();
    m_guiRoot->lastEvent = GetGuiObject()->DispatchUpdate();
    if (m_closed)
        return 0;
    OnUpdate();
    m_objects.Update();
    m_secondTimer += g_frameDelta;
    if (m_secondTimer >= 1.0f) {
        m_secondTimer = 0.0f;
        OnSecondTick();
    }
    return 2;
}

void KCWindow::Draw()
{
    if (m_background)
        m_background->Draw();
    m_guiRoot->Draw();
    m_objects.Draw();
    OnDraw();
}

// --- show and hide -----------------------------------------------------------------------

void KCWindow::ComputeShowHidePositions()
{
    if (m_positionType == kPosMiddle) {
        PlaceByFractions(m_rest, 0.5f, 0.5f);
    }
    const float fx = m_rest.autoX;
    const float fy = m_rest.autoY;
    float x = 0.0f;
    float y = 0.0f;
    if (SlideFractions(m_showType, true, fx, fy, x, y))
        PlaceByFractions(m_showStart, x, y);
    else
        m_showStart = m_rest;
    if (SlideFractions(m_hideType, false, fx, fy, x, y))
        PlaceByFractions(m_hideEnd, x, y);
    else
        m_hideEnd = m_rest;
    PlaceAtShowStart();
}

void KCWindow::PlaceAtShowStart()
{
    PlaceByFractions(*m_transform, m_showStart.autoX, m_showStart.autoY);
}

void KCWindow::Show(bool instant)
{
    if (m_open)
        return;
    // Deferred by the list when a behaviour of this very list is running (a hide-end callback
    // that shows the window again): the running one is deleted once, after its pass.
    m_animations.DeleteAll();
    OnShowBegin();
    showBeginCallback();
    m_closed = false;
    m_open = true;
    m_animating = true;
    m_showing = true;
    m_hiding = false;
    QueueShowAnimation(instant);
    StartBots();
    OnShowStarted();
    showStartedCallback();
}

void KCWindow::QueueShowAnimation(bool instant)
{
    float time = m_showTime;
    const float delay = m_showDelay;
    if (m_showType == kShowMomental || instant) {
        time = 0.0f;
        m_transform->position = KS_VECTOR3{kOffScreen, kOffScreen, 0.0f};
        m_animations.Add(
            KT_BOT_SLEEP<KS_TRANSFORM3_AUTO>::Create(m_transform.get(), delay, m_rest));
    } else if (m_showType == kShowFade) {
        m_guiRoot->SetAlpha(0.0f);
        m_animations.Add(new KCBot_LerpTick<float>(
            time, 0.0f, 1.0f, delay, reinterpret_cast<intptr_t>(this), &KCWindow::OnFadeValue));
    } else {
        m_animations.Add(new KC_BOT_MOVE(time, 0.0f, m_transform.get(), m_rest.position.x,
                                         m_rest.position.y, 0.0f, delay));
    }
    // A window that faded out earlier would stay invisible under any other show.
    if (m_showType != kShowFade || instant)
        m_guiRoot->SetAlpha(1.0f);
    QueueBackgroundFade(m_startColor, m_endColor, time, delay);
    m_animations.Add(new EndOfAnimation(delay + time, &m_endOfShow));
}

void KCWindow::Hide(bool instant)
{
    if (!m_open)
        return;
    // One hide at a time: a second one would end the window twice. Only an instant hide
    // takes over from a running one.
    if (m_hiding && !instant)
        return;
    if (m_hiding)
        m_animations.DeleteAll();
    OnHideBegin();
    hideBeginCallback();
    // A hide started while the window is still coming in takes over: the show's move, fade
    // and end are dropped, so no show-end arrives after the hide began.
    if (m_showing) {
        m_showing = false;
        m_animations.DeleteAll();
    }
    m_animating = true;
    m_hiding = true;
    QueueHideAnimation(instant);
    OnHideStarted();
    hideStartedCallback();
}

void KCWindow::QueueHideAnimation(bool instant)
{
    float time = m_hideTime;
    const float delay = m_hideDelay;
    if (m_hideType == kShowMomental || instant) {
        time = 0.0f;
        m_animations.Add(
            KT_BOT_SLEEP<KS_TRANSFORM3_AUTO>::Create(m_transform.get(), delay, m_hideEnd));
    } else if (m_hideType == kShowFade) {
        m_animations.Add(new KCBot_LerpTick<float>(
            time, 1.0f, 0.0f, delay, reinterpret_cast<intptr_t>(this), &KCWindow::OnFadeValue));
    } else {
        m_animations.Add(new KC_BOT_MOVE(time, 0.0f, m_transform.get(), m_hideEnd.position.x,
                                         m_hideEnd.position.y, 0.0f, delay));
    }
    QueueBackgroundFade(m_endColor, m_startColor, time, delay);
    m_animations.Add(new EndOfAnimation(delay + time, &m_endOfHide));
}

void KCWindow::FinishAnimations()
{
    // The fades and moves write a frame behind the clock, so the end of the show or hide
    // could otherwise leave the window a step short of its end state (or, closed, for good).
    m_animations.Broadcast(kMsgFinish, 0.0f, 0.0f, 0.0f, nullptr);
}

void KCWindow::QueueBackgroundFade(uint32_t from, uint32_t to, float time, float delay)
{
    if (!m_background || m_startColor == m_endColor)
        return;
    m_background->SetColor(from);
    m_animations.Add(NewBotColor(time, m_background.get(), to, delay));
}

int KCWindow::OnShowEnded(intptr_t window)
{
    auto* self = reinterpret_cast<KCWindow*>(window);
    self->FinishAnimations();
    self->m_showing = false;
    self->m_animating = false;
    self->OnShowEnd();
    self->showEndCallback();
    return 0;
}

int KCWindow::OnHideEnded(intptr_t window)
{
    auto* self = reinterpret_cast<KCWindow*>(window);
    // Closed already, or shown again since this hide began: this end belongs to no hide.
    if (!self->m_hiding)
        return 0;
    self->m_hiding = false;
    self->FinishAnimations();
    self->m_closed = true;
    self->m_animating = false;
    self->m_open = false;
    self->PlaceAtShowStart();
    self->OnHideEnd();
    self->hideEndCallback();
    if (self->m_releasePending)
        self->ReleaseResources(false);
    return 0;
}

void KCWindow::OnFadeValue(intptr_t window, float* value)
{
    if (window && value)
        reinterpret_cast<KCWindow*>(window)->m_guiRoot->SetAlpha(*value);
}

} // namespace KAV
