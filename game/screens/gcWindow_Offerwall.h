#pragma once
// The companion of the shop that opens the ad network's offer wall and plays the videos of
// the offers the ad networks announced, newest first.

#include <cstdint>
#include <vector>

#include "engine/gui/KCWindow.h"

namespace KAV {

class gcWindow_Offerwall : public KCWindow {
public:
    static constexpr int32_t kOfferwallId = 2;
    static constexpr int32_t kWatchId = 3;
    // The network that runs the offer wall.
    static constexpr int kOfferwallNetwork = 9;

    gcWindow_Offerwall() = default;
    ~gcWindow_Offerwall() override = default;

    // An ad network has an offer to watch.
    void AddOffer(int32_t network);

    void OnShowBegin() override;
    void OnButton(int32_t widgetId) override;

    [[nodiscard]] const std::vector<int32_t>& PendingOffers() const { return m_offers; }

private:
    std::vector<int32_t> m_offers;
};

} // namespace KAV
