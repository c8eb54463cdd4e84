/*
 * Holds the level paused from the moment the window begins to show until its hide has ended.
 * ShowTip picks a key from the frame clock and the number of loaded settings, so OnLoadSettings
 * has to run before a show for a tip to appear. The close button only starts the hide; resuming
 * the level and showing its first tutorial step wait for OnHideEnd.
 */
#include "game/screens/gcWindow_GameStart.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/services/KCLevel.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

void gcWindow_GameStart::OnLoadSettings(const pugi::xml_node& settings)
{
    m_settings.LoadXml(settings);
}

void gcWindow_GameStart::OnShowBegin()
{
    ScreenHost().ExecuteCommand("gameplay::pause");
    ShowLevelNumber();
    ShowTip();
}

void gcWindow_GameStart::ShowLevelNumber()
{
    ScreenWindows::ShowLevelNumber(*this, kNumberLabelId, m_numberFormat);
}

std::string gcWindow_GameStart::TipKey(uint32_t clockMs, size_t tipCount)
{
    if (tipCount == 0)
        return {};
    // A single tip gives a divisor of 0, so it is answered below before the modulo could divide by
    // zero.
    const auto divisor = static_cast<uint32_t>(tipCount - 1);
    if (divisor == 0)
        return "0";
    // One step of a linear congruential generator, with the unsigned arithmetic wrapping at 32
    // bits. With 5 tips the divisor is 4: clock 0 gives 1013904223 % 4 = 3, so the key is "3", and
    // clock 1 gives "0".
    const uint32_t state = clockMs * 1664525u + 1013904223u;
    return UIntToString(state % divisor);
}

void gcWindow_GameStart::ShowTip()
{
    auto* label = ScreenWindows::FindWidgetAs<KC_GUI_WLABEL>(*this, kTipLabelId);
    if (!label)
        return;
    const uint32_t clock = g_frameTimer ? g_frameTimer->last : 0u;
    const std::string key = TipKey(clock, m_settings.GetEntries().size());
    const KCProperty* tip = key.empty() ? nullptr : m_settings.Find(key);
    // Without tips the label keeps the text it has.
    if (tip)
        label->SetWideText(ScreenWindows::Text(tip->GetText()));
}

void gcWindow_GameStart::OnHideEnd()
{
    // The level runs again before its tutorial step is shown.
    ScreenHost().ExecuteCommand("gameplay::resume");
    ScreenHost().ShowTutorialStep(0);
}

void gcWindow_GameStart::OnButton(int32_t widgetId)
{
    if (widgetId == kCloseId)
        Hide(false);
}

namespace {

std::unique_ptr<KCWindow> MakeGameStart() { return std::make_unique<gcWindow_GameStart>(); }

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register("TWindow_GameStart", &MakeGameStart);

} // namespace

} // namespace KAV
