#pragma once
// One advertising network as the game sees it. Ad kinds: 0 a banner, 2 a full-screen ad.

#include <string>

#include "engine/core/KCPropertyMap.h"

namespace KAV {

class KIAdWrapper {
public:
    static constexpr int kBanner = 0;
    static constexpr int kFullscreen = 2;

    virtual ~KIAdWrapper() = default;
    // Prepares the network with its settings; false means the network is not kept.
    virtual bool Init(const KCPropertyMap& settings) = 0;
    virtual void ShowOfferwall() = 0;
    virtual void LoadAd(int kind, const std::string& placement) = 0;
    virtual void ShowAd(int kind, const std::string& placement) = 0;
    virtual void HideAd(int kind, const std::string& placement) = 0;
    // The delegate has reported the network's full-screen ad closed.
    virtual void OnAdClosed() = 0;
    virtual void LoadVideo(const std::string& zone) = 0;
    virtual void ShowVideo(const std::string& placement) = 0;
};

} // namespace KAV
