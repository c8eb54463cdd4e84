#pragma once
// What the ad networks report to the game. Every report has an empty default.

namespace KAV {

class KIAdDelegate {
public:
    virtual ~KIAdDelegate() = default;
    virtual void OnCurrencyEarned(int amount, int) {}
    virtual void OnFullscreenAdOpened(int network) {}
    virtual void OnAdEvent3(int network) {}
    virtual void OnFullscreenAdClosed(int network) {}
    virtual void OnAdLoaded(int network, int kind, int) {}
    virtual void OnAdEvent6(int, int, int) {}
    virtual void OnOfferAvailable(int network, int) {}
    virtual void OnAdEvent8(int, int) {}
};

} // namespace KAV
