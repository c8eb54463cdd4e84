/*
 * Reads the ad networks from XML and keeps the ones that start. Load turns each child element into
 * a settings map, AddNetwork resolves its name to a number, builds a wrapper and stores it under
 * that number once Init has succeeded, and Find looks it up there.
 */
#include "engine/services/KCAdManager.h"

#include <array>

#include "engine/services/KCAdWrapperTest.h"

namespace KAV {

namespace {

constexpr int kLastKnownNetwork = 11;

// A name's place is its network number, so inserting or reordering entries renumbers the networks
// after it.
constexpr std::array<const char*, kLastKnownNetwork + 1> kNetworkNames = {
    "iad",       "iad_fs", "admob",           "chartboost", "adbuddiz", "adcolony",
    "stillmere", "flurry", "millennialmedia", "sponsorpay", "tapjoy",   "unityads"};

} // namespace

int AdNetworkIdFromName(const std::string& name)
{
    for (size_t i = 0; i < kNetworkNames.size(); ++i) {
        if (name == kNetworkNames[i])
            return static_cast<int>(i);
    }
    return KCAdManager::kUnknownNetwork;
}

KCAdManager& KCAdManager::Instance()
{
    static KCAdManager registry;
    return registry;
}

KCAdManager::~KCAdManager() = default;

bool KCAdManager::Load(const pugi::xml_node& element)
{
    for (const pugi::xml_node network : element.children()) {
        if (network.type() != pugi::node_element)
            continue;
        KCPropertyMap settings;
        settings.LoadXml(network);
        // The result is dropped on purpose of the loop: a refused network does not keep the later
        // ones from being tried.
        AddNetwork(settings);
    }
    return true;
}

bool KCAdManager::AddNetwork(const KCPropertyMap& settings)
{
    const KCProperty* name = settings.Find("name");
    // Settings without a name count as unknown, number 13, for which CreateWrapper gives null, so
    // nothing is registered.
    const int number = name ? AdNetworkIdFromName(name->GetText()) : kUnknownNetwork;
    if (m_networks.count(number) != 0)
        return false;
    std::unique_ptr<KIAdWrapper> wrapper = CreateWrapper(number);
    if (!wrapper || !wrapper->Init(settings))
        return false;
    m_networks.emplace(number, std::move(wrapper));
    return true;
}

std::unique_ptr<KIAdWrapper> KCAdManager::CreateWrapper(int number)
{
    if (number < 0 || number > kLastKnownNetwork)
        return nullptr;
    return std::make_unique<KCAdWrapperTest>(this);
}

KIAdWrapper* KCAdManager::Find(int number) const
{
    const auto found = m_networks.find(number);
    return found == m_networks.end() ? nullptr : found->second.get();
}

} // namespace KAV
