// players_save_loop init|write|check <folder>
//   init   writes the first of two known sets of profiles to <folder>/players.xml
//   write  reads the file, then saves the two sets in turn, forever (the test kills it)
//   check  exits 0 when <folder>/players.xml parses and holds exactly one of the two sets
// The two sets differ in every player, and are large enough that a save takes a while, so a
// kill at a random moment often lands in the middle of one.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/services/KCPlayerManager.h"
#include "game/screens/gcPlayer.h"

using namespace KAV;

namespace {

constexpr int kPlayers = 8;
constexpr int kLevelsPerPlayer = 120;
// A fixed "now" less than a refill period after every stamp: reading the file must not
// refill any heart.
constexpr int64_t kNow = 1700000000;

void FillSet(KCPlayerManager& manager, int set)
{
    for (int p = 0; p < kPlayers; ++p) {
        auto player = std::make_unique<gcPlayer>();
        player->name = L"Player " + std::to_wstring(set * 100 + p);
        player->SetItemCount("life", 5);
        player->health.count = 5 - set;
        player->health.stamps.assign(set, kNow - 100 - p);
        player->health.clock = [] { return kNow; };
        // As the reader will see it once selected.
        player->health.Refresh();
        player->AddStatistic("money", 1000 * set + p);
        for (int l = 0; l < kLevelsPerPlayer; ++l) {
            KCPropertyMap level;
            level.SetInt("stars", (l + set) % 4);
            level.SetInt("score", l * 10 + set);
            level.SetBool("is_open", true);
            char name[32];
            std::snprintf(name, sizeof name, "pack%02d.%03d", l / 20 + 1, l % 20 + 1);
            player->SetLevelProperties(name, level);
        }
        manager.AddPlayer(std::move(player));
    }
    manager.SelectPlayerByName(L"Player " + std::to_wstring(set * 100));
}

std::string TextOf(const KCPlayerManager& manager)
{
    pugi::xml_document document;
    manager.SaveDocument(document);
    std::ostringstream out;
    document.save(out, "\t");
    return out.str();
}

KCPlayerManager::PlayerFactory Factory()
{
    static gcPlayer templatePlayer;
    templatePlayer.health.clock = [] { return kNow; };
    return gcPlayer::MakeFactory(&templatePlayer);
}

int Check(const std::string& folder, const std::string& first, const std::string& second)
{
    std::ifstream in(folder + KCPlayerManager::kFileName, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes != first && bytes != second) {
        std::fprintf(stderr, "players.xml is neither the old nor the new content (%zu bytes)\n",
                     bytes.size());
        return 1;
    }
    KCPlayerManager reader;
    reader.SetPlayerFactory(Factory());
    reader.Load(folder);
    if (reader.GetPlayers().size() != static_cast<size_t>(kPlayers) || TextOf(reader) != bytes) {
        std::fprintf(stderr, "players.xml does not read back as it was written\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: players_save_loop init|write|check <folder>\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = std::string(argv[2]) + "/";
    KCPlayerManager sets[2];
    for (int set = 0; set < 2; ++set) {
        sets[set].SetPlayerFactory(Factory());
        sets[set].Load(folder + "none/"); // nothing to read: saving is allowed
        FillSet(sets[set], set);
    }
    if (mode == "check")
        return Check(folder, TextOf(sets[0]), TextOf(sets[1]));
    if (mode == "init")
        return sets[0].Save(folder).empty() ? 0 : 1;
    if (mode != "write")
        return 2;
    KCPlayerManager reader;
    reader.Load(folder);
    if (!reader.IsLoaded())
        return 1;
    for (unsigned turn = 0;; ++turn) {
        if (!sets[turn % 2].Save(folder).empty())
            return 1;
    }
}
