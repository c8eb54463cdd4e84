/*
 * Keeps the trophies read from XML, tests reported values against them by name and passes new
 * unlocks to the dispatcher, if one is set. It also remembers whose progress the unlocked flags
 * were last recomputed for.
 */
#include "engine/services/KCTrophyManager.h"

#include "engine/core/KCEventDispatcher.h"
#include "engine/services/ServiceResources.h"

namespace KAV {

KCTrophyManager::~KCTrophyManager()
{
    Clear();
}

bool KCTrophyManager::Load(const std::string& resourceName)
{
    const ScopedXml document(resourceName);
    if (document.Document() == nullptr)
        return false;
    return ReadTrophies(document.Document()->child("trophies"));
}

bool KCTrophyManager::ReadTrophies(const pugi::xml_node& trophies)
{
    if (!trophies)
        return false;
    for (const pugi::xml_node element : trophies.children()) {
        if (element.type() == pugi::node_element)
            m_trophies.push_back(std::make_unique<G_TROPHY>(element));
    }
    return true;
}

G_TROPHY* KCTrophyManager::Find(const std::string& name) const
{
    for (const auto& trophy : m_trophies) {
        if (trophy->name == name)
            return trophy.get();
    }
    return nullptr;
}

bool KCTrophyManager::Check(const std::string& trophyName, const KS_TROPHY_VALUE& value)
{
    G_TROPHY* trophy = Find(trophyName);
    if (trophy == nullptr || !trophy->Check(value))
        return false;
    if (m_dispatcher != nullptr)
        m_dispatcher->DispatchTrophy(trophy);
    return true;
}

bool KCTrophyManager::StartRecompute(const std::wstring& playerName)
{
    // Empty before the first call and after ForgetRecomputedPlayer, so the recomputation then runs
    // for any name, even an empty one.
    if (m_recomputedFor && *m_recomputedFor == playerName)
        return false;
    m_recomputedFor = playerName;
    for (const auto& trophy : m_trophies)
        trophy->unlocked = false;
    return true;
}

void KCTrophyManager::Clear()
{
    // Destroys the trophies, so pointers obtained from Find end here; the remembered player name
    // stays.
    m_trophies.clear();
}

} // namespace KAV
