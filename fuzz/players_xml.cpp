// Any bytes as players.xml: read by the player manager into the game's profiles (hearts
// refreshed on selection), saved back and read again; the second reading must give the
// same players as the first.

#include <filesystem>
#include <system_error>

#include "engine/services/KCPlayerManager.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/screens/gcPlayer.h"

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = fuzz::ScratchFolder() + "/players/";
    // Each damaged input is kept aside under the next free name: start every input afresh.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    fuzz::WriteScratchFile("players/players.xml", data, size);

    gcPlayer templatePlayer;
    templatePlayer.health.clock = [] { return int64_t(1734567890); };
    KCPlayerManager manager;
    manager.SetPlayerFactory(gcPlayer::MakeFactory(&templatePlayer));
    manager.Load(folder);
    for (const auto& player : manager.GetPlayers()) {
        auto& record = static_cast<gcPlayer&>(*player);
        record.health.LoseHeart();
        record.health.RefillHeart();
        record.AddStatistic("money", 5);
    }
    if (!manager.Save(folder).empty())
        return 0;

    KCPlayerManager again;
    again.SetPlayerFactory(gcPlayer::MakeFactory(&templatePlayer));
    again.Load(folder);
    if (again.GetPlayerNames() != manager.GetPlayerNames())
        __builtin_trap(); // saving lost, renamed or made up a player
    return 0;
}
