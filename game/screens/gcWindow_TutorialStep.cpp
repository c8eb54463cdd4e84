/*
 * Runs one lesson step: it sends the step's start commands, watches gameplay events until the
 * step's finish condition is met, then moves on to the next step and sends the end commands on
 * hiding. The condition is either a set of board cells to open or a list of named actions. Events
 * arrive through the dispatcher, to which the window listens from the beginning of a show to the
 * end of the hide, and each handler first checks that this is the current step. Moves that do not
 * fit the lesson are undone and answered with a colour flash.
 */
#include "game/screens/gcWindow_TutorialStep.h"

#include <algorithm>

#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/scene/KCBot_LerpTick.h"
#include "engine/services/KCPackManager.h"
#include "game/gameplay/gcBot_Message.h"
#include "game/gameplay/gcCommand_Open.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcHintFlight.h"
#include "game/gameplay/gcProcess.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"
#include "game/screens/gcTutorialDirector.h"

namespace KAV {

namespace {

// The gameplay's events a lesson step waits for, under the names the step gives them.
constexpr int32_t kEventFinishWindow = gcGameplay::kEventFinishWindow;
constexpr int32_t kEventItemBought = gcGameplay::kEventBought;
constexpr int32_t kEventSelectionReset = gcProcess::kEventSelectionReset;
constexpr int32_t kEventMoveAllRight = gcCommand_Open::kEventMoveRight;
constexpr int32_t kEventMoveWithErrors = gcCommand_Open::kEventMoveWrong;
constexpr int32_t kEventHintLanded = gcHintFlight::kEventHintLanded;

constexpr const char* kActionFinish = "level_did_complete";
// The bought item's name is appended, so a step waiting for "life" lists the action "buy::life".
constexpr const char* kActionBuyPrefix = "buy::";
constexpr const char* kUndoCommand = "gameplay::process::undo";

// Registration happens during static initialisation; the constant only gives the call a place to
// run.
const bool g_registered =
    KCWindowCreatorMap::Register(gcWindow_TutorialStep::kType, &gcWindow_TutorialStep::Create) !=
    nullptr;

// AARRGGBB, each byte from the most significant divided by 255.
KS_COLORf ColorFromHex(const std::string& text)
{
    KS_COLOR color;
    color.ParseHex(text);
    return KS_COLORf{color.Red() / 255.0f, color.Green() / 255.0f, color.Blue() / 255.0f,
                     color.Alpha() / 255.0f};
}

void PaintImage(KC_GUI_IMAGE& image, const KS_COLORf& color)
{
    image.Sprite().SetColor(color.ToARGB());
}

} // namespace

gcWindow_TutorialStep::gcWindow_TutorialStep()
{
    // Binding a handler does not yet deliver anything: events arrive only after StartListening has
    // added the window to the dispatcher. The closures hold this object's address, so the window
    // has to leave the dispatcher before it dies.
    SetHandler(kEventMoveAllRight,
               CellsClosure::Bind<&gcWindow_TutorialStep::OnMoveAllRight>(this));
    SetHandler(kEventMoveWithErrors,
               CellsClosure::Bind<&gcWindow_TutorialStep::OnMoveWithErrors>(this));
    SetHandler(kEventSelectionReset,
               EventClosure::Bind<&gcWindow_TutorialStep::OnSelectionReset>(this));
    SetHandler(kEventHintLanded, EventClosure::Bind<&gcWindow_TutorialStep::OnHintLanded>(this));
    SetHandler(kEventShopShown, EventClosure::Bind<&gcWindow_TutorialStep::OnShopShown>(this));
    SetHandler(kEventShopClosed, EventClosure::Bind<&gcWindow_TutorialStep::OnShopClosed>(this));
    SetHandler(kEventFinishWindow,
               EventClosure::Bind<&gcWindow_TutorialStep::OnFinishWindow>(this));
    SetHandler(kEventItemBought, TextClosure::Bind<&gcWindow_TutorialStep::OnItemBought>(this));
}

gcWindow_TutorialStep::~gcWindow_TutorialStep()
{
    // The dispatcher keeps a pointer to this window, and a window destroyed while still shown has
    // not been through OnHideEnd.
    StopListening();
    m_messageBots.DeleteAll();
}

std::unique_ptr<KCWindow> gcWindow_TutorialStep::Create()
{
    return std::make_unique<gcWindow_TutorialStep>();
}

// --- loading -----------------------------------------------------------------------------

void gcWindow_TutorialStep::OnLoadXml(const pugi::xml_node& window)
{
    ReadMessages(window.child("messages_start"), m_startMessages);
    ReadMessages(window.child("messages_end"), m_endMessages);
    // ParseFinish raises this only for a finish condition with an "elements" node. A step with
    // neither cells nor actions ignores moves and is left by its button.
    m_elementsWanted = false;
    if (const pugi::xml_node finish = window.child("finish"))
        ParseFinish(finish);
}

void gcWindow_TutorialStep::ReadMessages(const pugi::xml_node& node,
                                         std::vector<Message>& messages)
{
    for (const pugi::xml_node child : node.children()) {
        // Comments and text between the messages are nodes too and carry no command.
        if (child.type() != pugi::node_element)
            continue;
        const pugi::xml_attribute delay = child.attribute("delay");
        messages.push_back(
            Message{child.attribute("value").value(), delay ? AsciiToFloat(delay.value()) : 0.0f});
    }
}

void gcWindow_TutorialStep::ParseFinish(const pugi::xml_node& finish)
{
    if (const pugi::xml_node elements = finish.child("elements")) {
        // Kept apart from the list of cells, because the flag decides on its own whether moves are
        // judged at all.
        m_elementsWanted = true;
        for (const KS_INT_PAIR& cell : ParseIntPairList(elements.attribute("value").value()))
            m_wantedCells.push_back(cell);
    }
    // From the first "action" on, every later element is an action whatever its name.
    for (pugi::xml_node action = finish.child("action"); action; action = action.next_sibling())
        if (action.type() == pugi::node_element)
            m_actions.emplace_back(action.attribute("value").value());
}

void gcWindow_TutorialStep::OnLoadSettings(const pugi::xml_node& settings)
{
    m_settings.LoadXml(settings);
    const KCProperty* time = m_settings.Find("error_time");
    // The error settings hang together: without "error_time", neither the colours nor "error_id"
    // are read.
    if (!time)
        return;
    m_errorTime = time->GetFloat();
    if (const KCProperty* start = m_settings.Find("error_color_start"))
        m_errorColorStart = ColorFromHex(start->GetText());
    if (const KCProperty* end = m_settings.Find("error_color_end"))
        m_errorColorEnd = ColorFromHex(end->GetText());
    m_errorImage = nullptr;
    // An id that names no widget, or a widget that is not an image, gives null; mistakes are then
    // undone without a flash.
    if (const int32_t id = SettingId("error_id"); id >= 0)
        m_errorImage = dynamic_cast<KC_GUI_IMAGE*>(FindWidget(id));
    if (m_errorImage)
        m_errorImage->SetVisible(false);
}

int32_t gcWindow_TutorialStep::SettingId(const std::string& key) const
{
    const KCProperty* setting = m_settings.Find(key);
    // A missing setting gives -1, which callers take as "no such widget", so they test for a
    // negative id before comparing.
    return setting ? setting->GetInt() : -1;
}

bool gcWindow_TutorialStep::IsInStack() const
{
    const KCProperty* setting = m_settings.Find("is_in_stack");
    return setting && setting->GetInt() != 0;
}

// --- show and hide -----------------------------------------------------------------------

void gcWindow_TutorialStep::OnShowBegin()
{
    BeginShowing();
}

void gcWindow_TutorialStep::BeginShowing()
{
    // Comes before the start messages, so events they set off already reach this step.
    StartListening();
    m_advanceWhenLanded = false;
    // Works on a copy, since cells are struck off as they are opened and a step shown again must
    // ask for all of them.
    m_remainingCells = m_wantedCells;
    if (m_errorImage)
        m_errorImage->SetVisible(false);
    // A delayed message left from an earlier showing would run in this one as well.
    m_messageBots.DeleteAll();
    for (const Message& message : m_startMessages) {
        // Messages without a delay run here in file order, and the rest wait in the bot list until
        // OnUpdate lets them run. With delays 0, 1.5 and 0, the first and third commands run now
        // and the second later.
        if (message.delay == 0.0f) {
            ScreenHost().ExecuteCommand(message.command);
            continue;
        }
        m_messageBots.Add(new gcBot_Message(
            message.command, message.delay,
            [](const std::string& command) { ScreenHost().ExecuteCommand(command); }));
    }
}

void gcWindow_TutorialStep::RunStartMessages()
{
    // Restarts the step in place: waiting messages are dropped first, the end messages close the
    // earlier run, and only then do the start messages go out again.
    m_messageBots.DeleteAll();
    RunEndMessages();
    BeginShowing();
}

void gcWindow_TutorialStep::OnHideBegin()
{
    RunEndMessages();
}

void gcWindow_TutorialStep::RunEndMessages()
{
    for (const Message& message : m_endMessages)
        ScreenHost().ExecuteCommand(message.command);
}

void gcWindow_TutorialStep::OnHideEnd()
{
    // Listening lasts through the hide animation; the handlers' check for the current step keeps a
    // step on its way out from reacting.
    StopListening();
}

void gcWindow_TutorialStep::OnUpdate()
{
    m_messageBots.Update();
    if (m_advanceWhenLanded && !ScreenHost().IsBoardMoveUnderway()) {
        // Cleared before advancing, so the wait is used up once, even if another step has become
        // current meanwhile and nothing advances.
        m_advanceWhenLanded = false;
        if (IsCurrentStep())
            Advance();
    }
}

void gcWindow_TutorialStep::StartListening()
{
    KCEventDispatcher* dispatcher = ScreenHost().Services().dispatcher;
    // Showing twice on the same dispatcher adds the window only once. If the host has another
    // dispatcher by now, the window leaves the old one first, which must therefore still exist.
    if (dispatcher == m_listeningTo)
        return;
    StopListening();
    if (!dispatcher)
        return;
    dispatcher->AddListener(this);
    m_listeningTo = dispatcher;
}

void gcWindow_TutorialStep::StopListening()
{
    if (!m_listeningTo)
        return;
    m_listeningTo->RemoveListener(this);
    m_listeningTo = nullptr;
}

// --- buttons -----------------------------------------------------------------------------

void gcWindow_TutorialStep::OnButton(int32_t widgetId)
{
    // The button ids come from the step's settings, so each step's layout is free to number its
    // widgets.
    if (const int32_t next = SettingId("button_next"); next >= 0 && widgetId == next) {
        AdvanceOnceLanded();
        return;
    }
    // Without the setting the id is negative, and no button starts the game from this step.
    if (const int32_t start = SettingId("button_start_game"); start < 0 || widgetId != start)
        return;
    ScreenWindows::BehindFade(reinterpret_cast<intptr_t>(this),
                              &gcWindow_TutorialStep::OnFadeCovered);
}

void gcWindow_TutorialStep::OnFadeCovered(intptr_t window)
{
    // All this happens while the screen is covered. The tutorial is closed before the first level
    // starts, and the fade lifts only when the level has been asked for.
    reinterpret_cast<gcWindow_TutorialStep*>(window)->LeaveTutorial();
    // Skipping the lessons answers the question that offered them.
    ScreenHost().DeclineTutorial();
    ScreenWindows::StartFirstLevel();
    ScreenWindows::LiftFade();
}

void gcWindow_TutorialStep::LeaveTutorial()
{
    // With a window manager the tutorial is run through it; otherwise the host does the same job.
    // Advance makes the same choice.
    if (m_manager)
        m_manager->CloseTutorial();
    else
        ScreenHost().CloseTutorial();
}

// --- events ------------------------------------------------------------------------------

bool gcWindow_TutorialStep::IsCurrentStep() const
{
    // Without a manager there is nothing to compare with, so the step counts as current.
    return !m_manager || m_manager->CurrentStepWindow() == this;
}

bool gcWindow_TutorialStep::HasAction(const std::string& action) const
{
    // The whole text must match, upper and lower case included.
    return std::find(m_actions.begin(), m_actions.end(), action) != m_actions.end();
}

void gcWindow_TutorialStep::Advance()
{
    if (m_manager)
        m_manager->ShowStep(m_manager->CurrentTutorial(), m_manager->CurrentStep() + 1);
    else
        ScreenHost().ShowNextTutorialStep();
}

void gcWindow_TutorialStep::AdvanceOnceLanded()
{
    // A scripted move belongs to the step that made it: the next step would judge it as the
    // player's and take it back.
    if (ScreenHost().IsBoardMoveUnderway())
        m_advanceWhenLanded = true;
    else
        Advance();
}

void gcWindow_TutorialStep::AdvanceOn(const std::string& action)
{
    // Actions are alternatives, not a list to complete: the first one that happens ends the step.
    if (IsCurrentStep() && HasAction(action))
        Advance();
}

void gcWindow_TutorialStep::OnMoveAllRight(const std::vector<gcElement*>* cells)
{
    // A step that waits for the level's completion lets right moves stand, as they are what
    // completes it. A step with other actions takes the move back, and a step with cells judges
    // the cells.
    if (!IsCurrentStep() || HasAction(kActionFinish))
        return;
    if (!m_actions.empty()) {
        FlashError();
        return;
    }
    if (!m_elementsWanted || !cells)
        return;
    // A straight drag between two free cells opens the blocked ones between them too: a
    // step keeps no cell it did not ask for, or the picture could be done before its lesson.
    for (const gcElement* cell : *cells)
        if (!IsWantedCell(*cell)) {
            FlashError();
            return;
        }
    // Reached only when all cells of the move are wanted. With (2,0), (3,0) and (4,0) wanted,
    // opening the first two leaves (4,0) and the step stays; opening (4,0) next empties the list
    // and advances. A drag on to (5,0) would have been undone above with nothing struck off.
    for (const gcElement* cell : *cells) {
        const auto found = std::find_if(m_remainingCells.begin(), m_remainingCells.end(),
                                        [cell](const KS_INT_PAIR& wanted) {
                                            return IsAt(*cell, wanted);
                                        });
        // A wanted cell that was struck off earlier is no longer found, which is no mistake.
        if (found != m_remainingCells.end())
            m_remainingCells.erase(found);
    }
    if (m_remainingCells.empty())
        Advance();
}

bool gcWindow_TutorialStep::IsAt(const gcElement& cell, const KS_INT_PAIR& position)
{
    // The pair holds the column first, then the row: "3, 1" is the fourth column of the second row
    // when counting from zero.
    return position.first == cell.column && position.second == cell.row;
}

bool gcWindow_TutorialStep::IsWantedCell(const gcElement& cell) const
{
    return std::any_of(m_wantedCells.begin(), m_wantedCells.end(),
                       [&cell](const KS_INT_PAIR& wanted) { return IsAt(cell, wanted); });
}

void gcWindow_TutorialStep::OnMoveWithErrors(const std::vector<gcElement*>*)
{
    // Wrong moves are taken back in any step that has a finish condition, including one that waits
    // for the level's completion. A step without a condition leaves them alone.
    if (IsCurrentStep() && (!m_actions.empty() || m_elementsWanted))
        FlashError();
}

void gcWindow_TutorialStep::OnSelectionReset()
{
    AdvanceOn("use_reset");
}

void gcWindow_TutorialStep::OnHintLanded()
{
    AdvanceOn("use_hint");
}

void gcWindow_TutorialStep::OnShopShown()
{
    AdvanceOn("use_store");
}

void gcWindow_TutorialStep::OnShopClosed()
{
    AdvanceOn("close_store");
}

void gcWindow_TutorialStep::OnFinishWindow()
{
    AdvanceOn(kActionFinish);
}

void gcWindow_TutorialStep::OnItemBought(std::string item)
{
    AdvanceOn(kActionBuyPrefix + item);
}

// --- the error flash ---------------------------------------------------------------------

void gcWindow_TutorialStep::FlashError()
{
    // The undo comes first and does not depend on the image, so a step without an error image
    // still takes the move back.
    ScreenHost().ExecuteCommand(kUndoCommand);
    if (!m_errorImage)
        return;
    m_errorImage->SetVisible(true);
    PaintImage(*m_errorImage, m_errorColorStart);
    // The flash has two halves of "error_time" each, from the start colour to the end colour and
    // back; at 0.3 it takes 0.6 in all. The image is not hidden afterwards but keeps the start
    // colour until BeginShowing hides it.
    auto* tween = new KCBot_LerpTick<KS_COLORf>(m_errorTime, m_errorColorStart, m_errorColorEnd,
                                                0.0f, reinterpret_cast<intptr_t>(this),
                                                &gcWindow_TutorialStep::SetErrorImageColor);
    // Chains the second half, which cannot be added now or both tweens would paint the image at
    // the same time.
    tween->SetCallback(reinterpret_cast<intptr_t>(this), &gcWindow_TutorialStep::FadeErrorBack);
    GetScriptedBots().Add(tween);
}

void gcWindow_TutorialStep::FadeErrorBack(intptr_t window)
{
    auto* self = reinterpret_cast<gcWindow_TutorialStep*>(window);
    // This tween gets no callback of its own, which ends the flash after one round.
    self->GetScriptedBots().Add(new KCBot_LerpTick<KS_COLORf>(
        self->m_errorTime, self->m_errorColorEnd, self->m_errorColorStart, 0.0f, window,
        &gcWindow_TutorialStep::SetErrorImageColor));
}

void gcWindow_TutorialStep::SetErrorImageColor(intptr_t window, KS_COLORf* color)
{
    auto* self = reinterpret_cast<gcWindow_TutorialStep*>(window);
    // The tween hands over the colour by pointer and the window as an integer, so both are checked
    // along with the image before painting.
    if (self && color && self->m_errorImage)
        PaintImage(*self->m_errorImage, *color);
}

} // namespace KAV
