/*
 * Fills the money label by two paths and the stars label by one. The start of a show reads both
 * values afresh, while the listener joined in the constructor passes statistic changes to
 * OnPropertyChanged(), which touches the money label alone. The dispatcher has to outlive the bar,
 * because the destructor leaves it again.
 */
#include "game/screens/gcWindow_BarMoney.h"

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCProperty.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/services/KCPackManager.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"

namespace KAV {

namespace {

const bool g_registered = RegisterFallbackWindow(gcWindow_BarMoney::kType, &gcWindow_BarMoney::Create);

} // namespace

gcWindow_BarMoney::gcWindow_BarMoney()
{
    SetHandler(kEventStatisticChanged,
               PropertyClosure::Bind<&gcWindow_BarMoney::OnPropertyChanged>(this));
    // Kept as a member so that the destructor leaves the dispatcher that was joined, even if the
    // host's services have been replaced since.
    m_dispatcher = ScreenHost().Services().dispatcher;
    if (m_dispatcher)
        m_dispatcher->AddListener(this);
}

gcWindow_BarMoney::~gcWindow_BarMoney()
{
    if (m_dispatcher)
        m_dispatcher->RemoveListener(this);
}

std::unique_ptr<KCWindow> gcWindow_BarMoney::Create()
{
    return std::make_unique<gcWindow_BarMoney>();
}

void gcWindow_BarMoney::OnGuiLoaded(const pugi::xml_node&)
{
    m_moneyLabel = ScreenWindows::FindWidgetAs<KC_GUI_WLABEL>(*this, kMoneyLabelId);
    m_starsLabel = ScreenWindows::FindWidgetAs<KC_GUI_WLABEL>(*this, kStarsLabelId);
}

void gcWindow_BarMoney::OnShowBegin()
{
    if (m_starsLabel) {
        const KCPackManager* packs = ScreenHost().Services().packs;
        m_starsLabel->SetText(std::to_string(packs ? packs->GetStarCount() : 0));
    }
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    if (m_moneyLabel && player)
        m_moneyLabel->SetText(std::to_string(player->GetStatistic("money")));
}

// Changes of other statistics are dropped here. The label check also covers events that arrive
// between construction and OnGuiLoaded().
void gcWindow_BarMoney::OnPropertyChanged(std::string key, const KCProperty* value)
{
    if (key == "money" && m_moneyLabel && value)
        m_moneyLabel->SetText(value->GetText());
}

} // namespace KAV
