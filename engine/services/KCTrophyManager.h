#pragma once
// The trophy list. Values reported to it unlock the trophies whose condition they meet;
// each unlock is announced once through the event dispatcher (id -1).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/services/G_TROPHY.h"

namespace KAV {

class KCEventDispatcher;

class KCTrophyManager {
public:
    KCTrophyManager() = default;
    ~KCTrophyManager();
    KCTrophyManager(const KCTrophyManager&) = delete;
    KCTrophyManager& operator=(const KCTrophyManager&) = delete;

    // The resource's element "trophies"; false (and no trophies) when the resource cannot
    // be had or has no such element.
    bool Load(const std::string& resourceName);
    // One trophy per child element, appended; false for a missing element.
    bool ReadTrophies(const pugi::xml_node& trophies);
    [[nodiscard]] G_TROPHY* Find(const std::string& name) const;
    // Checks the value against the named trophy; when that unlocks it, tells the
    // dispatcher. True when this call unlocked it.
    bool Check(const std::string& trophyName, const KS_TROPHY_VALUE& value);
    void Clear();

    // The start of a silent recomputation for a player: false when the last one was for a
    // player of that name (nothing to do); otherwise the name is remembered and every
    // trophy is locked again. Players are told apart by name, so a new player that happens
    // to live where a removed one lived is still recomputed.
    bool StartRecompute(const std::wstring& playerName);
    // After a player was removed: the next recomputation runs whoever it is for.
    void ForgetRecomputedPlayer() { m_recomputedFor.reset(); }

    void SetDispatcher(KCEventDispatcher* dispatcher) { m_dispatcher = dispatcher; }
    [[nodiscard]] const std::vector<std::unique_ptr<G_TROPHY>>& GetTrophies() const
    {
        return m_trophies;
    }

private:
    std::vector<std::unique_ptr<G_TROPHY>> m_trophies;
    KCEventDispatcher* m_dispatcher = nullptr;
    std::optional<std::wstring> m_recomputedFor;
};

} // namespace KAV
