#pragma once
// The player profiles, one of them current, kept in players.xml in the user folder.
// Names are compared exactly (same characters, case-sensitive).
//
// The file holds the one thing a player must never lose, so the manager only writes it
// once it has read it (or found that there was none), keeps a file that does not parse
// aside as players.xml.bad (then .bad.1, ...), leaves a file it could not read alone for
// the run, and replaces the file in one synced rename.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/KCPlayer.h"

namespace KAV {

class KIPlayerManagerDelegate;

class KCPlayerManager {
public:
    static constexpr const char* kFileName = "players.xml";

    // Makes every profile read from the file: the game's profile class.
    using PlayerFactory = std::function<std::unique_ptr<KCPlayer>()>;

    KCPlayerManager();
    ~KCPlayerManager();
    KCPlayerManager(const KCPlayerManager&) = delete;
    KCPlayerManager& operator=(const KCPlayerManager&) = delete;

    void SetDelegate(KIPlayerManagerDelegate* delegate) { m_delegate = delegate; }
    void SetPlayerFactory(PlayerFactory factory) { m_factory = std::move(factory); }

    // Reads the folder's players.xml (the folder ends with "/"), adding its players to the
    // list; the first one added becomes current at once, then the delegate hears
    // OnPlayersLoaded, then the file's "current" player is selected. A missing file, or one
    // that does not parse (it is kept aside under the next free players.xml.bad name), only
    // tells OnPlayersLoaded. A file that is there but cannot be read is left as it is, and
    // nothing is saved over it this run (said on standard error).
    void Load(const std::string& folder);
    // Writes every player to the folder's players.xml, creating the folder. Refused while
    // no Load has read the file or found it absent, so a run that never read the profiles
    // cannot overwrite them. Empty when written, else the reason (also on standard error).
    std::string Save(const std::string& folder) const;
    // True once Load has read the file or found that there was none to read.
    [[nodiscard]] bool IsLoaded() const { return m_loaded; }

    // The whole file as Save writes it.
    void SaveDocument(pugi::xml_document& document) const;

    [[nodiscard]] KCPlayer* FindPlayer(const std::wstring& name) const;
    // Makes the first player with that name current and tells the delegate; false when no
    // player has the name.
    bool SelectPlayer(const KCPlayer& player);
    bool SelectPlayerByName(const std::wstring& name);
    // Deletes the first player of that name; when it was current, none is current
    // afterwards. The delegate is not told.
    bool RemovePlayer(const std::wstring& name);
    // Appends a player (its owner selects it when it wants to). Returns it.
    KCPlayer* AddPlayer(std::unique_ptr<KCPlayer> player);

    [[nodiscard]] std::list<std::wstring> GetPlayerNames() const;
    [[nodiscard]] KCPlayer* GetCurrentPlayer() const { return m_current; }
    [[nodiscard]] const std::vector<std::unique_ptr<KCPlayer>>& GetPlayers() const
    {
        return m_players;
    }

private:
    void AddPlayersFrom(const pugi::xml_node& root);

    KCPlayer* m_current = nullptr;
    std::vector<std::unique_ptr<KCPlayer>> m_players;
    KIPlayerManagerDelegate* m_delegate = nullptr;
    PlayerFactory m_factory;
    bool m_loaded = false;
};

} // namespace KAV
