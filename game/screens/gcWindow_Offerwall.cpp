/*
 * Keeps a stack of ad networks with a video to offer and enables the watch button while it holds
 * one. AddOffer pushes a network, and a press on the watch button takes the newest. The window
 * hides after a button press, whichever button it was.
 */
#include "game/screens/gcWindow_Offerwall.h"

#include "engine/services/KCAdManager.h"
#include "engine/services/KIAdWrapper.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

KIAdWrapper* Network(int number)
{
    KCAdManager* ads = ScreenHost().Services().ads;
    return ads ? ads->Find(number) : nullptr;
}

} // namespace

void gcWindow_Offerwall::AddOffer(int32_t network)
{
    // A network that announces twice is stored twice and can be watched twice. The button is
    // enabled at once, so an offer can arrive while the window is open.
    m_offers.push_back(network);
    ScreenWindows::SetButtonUsable(*this, kWatchId, true);
}

void gcWindow_Offerwall::OnShowBegin()
{
    ScreenWindows::SetButtonUsable(*this, kWatchId, !m_offers.empty());
}

void gcWindow_Offerwall::OnButton(int32_t widgetId)
{
    if (widgetId == kOfferwallId) {
        if (KIAdWrapper* wall = Network(kOfferwallNetwork))
            wall->ShowOfferwall();
    } else if (widgetId == kWatchId && !m_offers.empty()) {
        const int32_t newest = m_offers.back();
        // The offer is used up before the network is looked up, so it is gone even if no such
        // network is found. After offers from 3 and then 7, the first press plays 7 and the next
        // one 3. The button's state is not updated here, since the next OnShowBegin sets it again.
        m_offers.pop_back();
        if (KIAdWrapper* network = Network(newest))
            network->ShowVideo("");
    }
    Hide(false);
}

namespace {

std::unique_ptr<KCWindow> MakeOfferwall() { return std::make_unique<gcWindow_Offerwall>(); }

const bool g_registered = RegisterFallbackWindow("GG_WINDOW_OFFERWALL", &MakeOfferwall);

} // namespace

} // namespace KAV
