#pragma once
// The registry of advertising networks, by network number. In this build every network is
// the test wrapper, which refuses to initialise: the registry stays empty and every lookup
// finds nothing, so the game's ad calls do nothing.

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KCPropertyMap.h"
#include "engine/services/KIAdWrapper.h"

namespace KAV {

class KIAdDelegate;

// The number of a network's "name" (exact, case-sensitive): "iad" 0, "iad_fs" 1, "admob" 2,
// "chartboost" 3, "adbuddiz" 4, "adcolony" 5, "stillmere" 6, "flurry" 7,
// "millennialmedia" 8, "sponsorpay" 9, "tapjoy" 10, "unityads" 11, anything else 13.
[[nodiscard]] int AdNetworkIdFromName(const std::string& name);

class KCAdManager {
public:
    static constexpr int kUnknownNetwork = 13;

    // The one registry of the run.
    static KCAdManager& Instance();

    KCAdManager() = default;
    ~KCAdManager();
    KCAdManager(const KCAdManager&) = delete;
    KCAdManager& operator=(const KCAdManager&) = delete;

    // One network per child of the element (its key/value children are its settings).
    // Always true.
    bool Load(const pugi::xml_node& element);
    // Registers the network that the settings' "name" selects, when it is not registered
    // yet and its wrapper initialises.
    bool AddNetwork(const KCPropertyMap& settings);
    // A wrapper for the numbers 0 to 11, else null.
    [[nodiscard]] std::unique_ptr<KIAdWrapper> CreateWrapper(int number);
    [[nodiscard]] KIAdWrapper* Find(int number) const;
    [[nodiscard]] size_t NetworkCount() const { return m_networks.size(); }

    void SetDelegate(KIAdDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] KIAdDelegate* GetDelegate() const { return m_delegate; }

private:
    std::map<int, std::unique_ptr<KIAdWrapper>> m_networks;
    KIAdDelegate* m_delegate = nullptr;
};

} // namespace KAV
