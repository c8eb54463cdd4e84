/*
 * Presents a finished level's result and leads on from it. ShowResult() has to come before the
 * show: it copies the result, fills the labels, hides the star widgets and sets m_stars, which
 * OnShowEnd() later uses to reveal the stars through delayed bots. The buttons lead to a direct
 * level change, a question or a fade. Questions and fades get this window's address as an integer
 * together with a static function, which casts it back and calls the matching member.
 */
#include "game/screens/gcWindow_GameFinish.h"

#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/scene/KCBot_Blob.h"
#include "engine/scene/KCBot_GuiShow.h"
#include "engine/services/KCLevel.h"
#include "engine/services/KCPack.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

constexpr const char* kStarObjectKeys[] = {"star_one", "star_two", "star_three"};
// Indexed by the star count less one, so two stars select "star_image_2".
constexpr const char* kStarImageKeys[] = {"star_image_1", "star_image_2", "star_image_3"};

std::wstring Decimal(int64_t value)
{
    return Utf8ToWide(std::to_string(value));
}

void RestAtFullSize(intptr_t transform)
{
    KS_TRANSFORM3& star = *reinterpret_cast<KS_TRANSFORM3*>(transform);
    star.scale.x = 1.0f;
    star.scale.y = 1.0f;
}

// Takes the statistic's own text; without a player or without that statistic the label shows 0.
std::wstring PlayerMoneyText()
{
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    const KCProperty* money = player ? player->statistic.Find("money") : nullptr;
    return money ? Utf8ToWide(money->GetText()) : Decimal(0);
}

} // namespace

int32_t gcWindow_GameFinish::StarsFor(int32_t errors)
{
    if (errors == 0)
        return 3;
    return errors == 1 ? 2 : 1;
}

// A missing key reads as 0, which the callers take to mean that no widget is set.
int32_t gcWindow_GameFinish::SettingInt(const std::string& key) const
{
    const KCProperty* value = m_settings.Find(key);
    return value ? value->GetInt() : 0;
}

float gcWindow_GameFinish::SettingFloat(const std::string& key) const
{
    const KCProperty* value = m_settings.Find(key);
    return value ? value->GetFloat() : 0.0f;
}

void gcWindow_GameFinish::OnLoadSettings(const pugi::xml_node& settings)
{
    m_settings.LoadXml(settings);
    m_starObjects.clear();
    for (const char* key : kStarObjectKeys) {
        KC_GUI_OBJECT* star = SettingInt(key) != 0 ? FindWidget(SettingInt(key)) : nullptr;
        if (!star) {
            // The stars appear as a set or not at all.
            m_starObjects.clear();
            return;
        }
        m_starObjects.push_back(star);
    }
}

// The copy comes first, since the labels and the star count are both worked out from m_result. The
// star widgets stay hidden until OnShowEnd() starts their bots.
void gcWindow_GameFinish::ShowResult(const gcLevelResult& result)
{
    m_result = result;
    FillLabels();
    for (KC_GUI_OBJECT* star : m_starObjects)
        star->SetVisible(false);
    ChooseStarImage();
}

void gcWindow_GameFinish::FillLabels()
{
    ScreenWindows::SetLabelText(*this, kHintsLabelId, Decimal(m_result.hintsUsed));
    ScreenWindows::SetLabelText(*this, kErrorsLabelId, Decimal(m_result.errors));
    ScreenWindows::SetLabelText(*this, kEarnedLabelId, Decimal(m_result.moneyEarned));
    ScreenWindows::SetLabelText(*this, kMoneyLabelId, PlayerMoneyText());
    ScreenWindows::SetLabelText(*this, kTimeLabelId, Utf8ToWide(FormatTime(m_result.levelTime)));
    const KCLevel* level = ScreenWindows::CurrentLevel();
    // A level without a stored time shows this run's time as the best one, so both time labels
    // read the same.
    const KCProperty* best = level ? level->GetProperty("time") : nullptr;
    ScreenWindows::SetLabelText(
        *this, kBestTimeLabelId,
        Utf8ToWide(FormatTime(best ? best->GetFloat() : m_result.levelTime)));
    ShowLevelNumber();
}

void gcWindow_GameFinish::ShowLevelNumber()
{
    ScreenWindows::ShowLevelNumber(*this, kNumberLabelId, m_numberFormat);
}

void gcWindow_GameFinish::ChooseStarImage()
{
    // The pictures are hidden first, because a window shown again would otherwise keep the picture
    // of its previous result beside the new one.
    for (const char* key : kStarImageKeys)
        if (SettingInt(key) != 0)
            ScreenWindows::SetWidgetVisible(*this, SettingInt(key), false);
    // One error gives 2 stars, hence index 1 and "star_image_2"; four errors give 1 star, hence
    // index 0. StarsFor() stays within 1 to 3, which keeps the index inside the array.
    m_stars = StarsFor(m_result.errors);
    const int32_t shown = SettingInt(kStarImageKeys[m_stars - 1]);
    if (shown != 0)
        ScreenWindows::SetWidgetVisible(*this, shown, true);
}

void gcWindow_GameFinish::OnShowBegin()
{
    ScreenHost().ExecuteCommand("gameplay::pause");
    // Bots left from an earlier show could still reveal or scale stars that ShowResult() has just
    // hidden.
    GetScriptedBots().DeleteAll();
    // Written again so that a change of the player's money since ShowResult() is seen when the
    // window opens.
    ScreenWindows::SetLabelText(*this, kEarnedLabelId, Decimal(m_result.moneyEarned));
    ScreenWindows::SetLabelText(*this, kMoneyLabelId, PlayerMoneyText());
}

void gcWindow_GameFinish::OnShowEnd()
{
    const float starTime = SettingFloat("star_time");
    float delay = 0.0f;
    // The second bound covers an empty star list, where nothing is revealed. With a "star_time" of
    // 0.5 and three stars, the delays are 0, 0.5 and 1.0, so each star starts when the wobble time
    // of the one before has passed.
    for (int32_t i = 0; i < m_stars && i < static_cast<int32_t>(m_starObjects.size()); ++i) {
        KC_GUI_OBJECT* star = m_starObjects[static_cast<size_t>(i)];
        // The star pictures hold the empty star on the left and the filled one on the right.
        if (auto* image = dynamic_cast<KC_GUI_IMAGE*>(star))
            image->Sprite().SetTexel(0.5f, 0.0f, 1.0f, 1.0f);
        StartStarBots(star, delay);
        delay += starTime;
    }
}

// Both bots get the same delay, so the star becomes visible as its wobble begins. They hold
// pointers into the star widget, which therefore has to outlive them.
void gcWindow_GameFinish::StartStarBots(KC_GUI_OBJECT* star, float delay)
{
    auto* wobble = new KCBot_Blob(SettingFloat("star_time"), SettingFloat("star_amplitude"),
                                  &star->Transform(), SettingFloat("star_frequency"),
                                  SettingFloat("star_decay"), KS_VECTOR2{0.0f, 0.0f},
                                  KS_VECTOR2{1.0f, 1.0f}, delay);
    // The wobble ends at whatever scale its last frame gave; long frames would leave the
    // star small or large, so it comes to rest at its own size.
    wobble->SetCallback(reinterpret_cast<intptr_t>(&star->Transform()), &RestAtFullSize);
    GetScriptedBots().Add(wobble);
    GetScriptedBots().Add(new KCBot_GuiShow(star, 0.0f, delay));
}

void gcWindow_GameFinish::OnButton(int32_t widgetId)
{
    if (widgetId == kNextId)
        OnNextLevel();
    else if (widgetId == kRestartId)
        OnRestartButton();
    else if (widgetId == kBackId)
        OnMenuButton();
}

// Without a current pack or level the way leads to the level list, at the end of a pack to the
// first level or the packs, and otherwise straight into the next level without a fade.
void gcWindow_GameFinish::OnNextLevel()
{
    const KCPack* pack = ScreenWindows::CurrentPack();
    const KCLevel* level = ScreenWindows::CurrentLevel();
    const auto self = reinterpret_cast<intptr_t>(this);
    if (!pack || !level) {
        ScreenWindows::BehindFade(self, &gcWindow_GameFinish::FadeToLevelsCovered);
        return;
    }
    // Level numbers count from 1: in a pack of 20 levels, number 20 is the last. HasNextLevel() is
    // asked as well, so GetNextLevel() below is called only when there is one.
    if (level->GetInt("number") == static_cast<int32_t>(pack->GetLevels().size()) ||
        !pack->HasNextLevel()) {
        // The lessons were offered before the first level, and the last one leads there.
        ScreenWindows::BehindFade(self, ScreenWindows::IsTutorialPack()
                                            ? &gcWindow_GameFinish::FadeToFirstLevelCovered
                                            : &gcWindow_GameFinish::FadeToPacksCovered);
        return;
    }
    const std::string next = pack->GetNextLevel().GetText("name");
    // A level that cannot be loaded would leave an empty board: the list stands instead.
    if (!ScreenHost().StartLevel(next))
        ScreenHost().ShowLevels(true);
    // Reached whether the next level started or the list took its place, so the window closes
    // either way.
    Hide(false);
}

void gcWindow_GameFinish::OnRestartButton()
{
    (void)ScreenWindows::AskConfirm("Confirm_Restart_In_Finish", reinterpret_cast<intptr_t>(this),
                                    &gcWindow_GameFinish::RestartAnswered);
}

// A refusal changes nothing and leaves this window open for another choice.
void gcWindow_GameFinish::OnRestartAnswer(bool yes)
{
    if (!yes)
        return;
    ScreenHost().ExecuteCommand("gameplay::restart");
    Hide(false);
}

void gcWindow_GameFinish::OnMenuButton()
{
    ScreenWindows::BehindFade(reinterpret_cast<intptr_t>(this),
                              &gcWindow_GameFinish::FadeToLevelsCovered);
}

// Runs while the fade covers the screen. The fade is lifted last, so the player does not see one
// screen being swapped for the other.
void gcWindow_GameFinish::OnFadeToLevels()
{
    Hide(false);
    ScreenHost().ShowLevels(true);
    ScreenWindows::LiftFade();
}

void gcWindow_GameFinish::OnFadeToPacks()
{
    Hide(false);
    if (ScreenWindows::IsTutorialPack())
        ScreenHost().ShowTutorialPacks();
    else
        ScreenHost().ShowPacks();
    ScreenWindows::LiftFade();
}

void gcWindow_GameFinish::OnFadeToFirstLevel()
{
    Hide(false);
    // The tutorial is closed before the first level starts, so that its current step does not
    // carry over into that level.
    ScreenHost().CloseTutorial();
    ScreenWindows::StartFirstLevel();
    ScreenWindows::LiftFade();
}

// The cast is unchecked here and in the functions below: the integer must be the address of a
// gcWindow_GameFinish that still exists when the answer or the fade arrives.
void gcWindow_GameFinish::RestartAnswered(intptr_t window, bool yes)
{
    reinterpret_cast<gcWindow_GameFinish*>(window)->OnRestartAnswer(yes);
}

void gcWindow_GameFinish::FadeToLevelsCovered(intptr_t window)
{
    reinterpret_cast<gcWindow_GameFinish*>(window)->OnFadeToLevels();
}

void gcWindow_GameFinish::FadeToPacksCovered(intptr_t window)
{
    reinterpret_cast<gcWindow_GameFinish*>(window)->OnFadeToPacks();
}

void gcWindow_GameFinish::FadeToFirstLevelCovered(intptr_t window)
{
    reinterpret_cast<gcWindow_GameFinish*>(window)->OnFadeToFirstLevel();
}

namespace {

std::unique_ptr<KCWindow> MakeGameFinish() { return std::make_unique<gcWindow_GameFinish>(); }

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register("TWindow_GameFinish", &MakeGameFinish);

} // namespace

} // namespace KAV
