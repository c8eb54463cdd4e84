#pragma once
// The stand-in for a network that this build does not carry: it refuses to initialise, so
// the registry never keeps it, and does nothing if asked anyway.

#include "engine/services/KIAdWrapper.h"

namespace KAV {

class KCAdManager;

class KCAdWrapperTest : public KIAdWrapper {
public:
    explicit KCAdWrapperTest(KCAdManager* manager) : m_manager(manager) {}

    bool Init(const KCPropertyMap&) override { return false; }
    void ShowOfferwall() override {}
    void LoadAd(int, const std::string&) override {}
    void ShowAd(int, const std::string&) override {}
    void HideAd(int, const std::string&) override {}
    void OnAdClosed() override {}
    void LoadVideo(const std::string&) override {}
    void ShowVideo(const std::string&) override {}

    [[nodiscard]] KCAdManager* GetManager() const { return m_manager; }

private:
    KCAdManager* m_manager;
    int m_state = 0;
};

} // namespace KAV
