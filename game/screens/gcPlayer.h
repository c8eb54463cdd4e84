#pragma once
// The game's player profile: the engine's profile plus the statistics, the hearts and
// whether the player has bought something in-app. The player manager makes every loaded
// profile through MakeFactory; new players are copies of the template player.

#include <cstdint>
#include <string>

#include "engine/core/KCPropertyMap.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/KCPlayerManager.h"
#include "game/screens/gcPlayerHealth.h"

namespace KAV {

class gcPlayer : public KCPlayer {
public:
    gcPlayer();
    gcPlayer(const gcPlayer& other);
    gcPlayer& operator=(const gcPlayer& other);
    ~gcPlayer() override;

    // What the manager makes for each profile in players.xml: a plain profile that takes
    // the template's refill period and clock, so one saved without hearts still refills at
    // the game's pace. Without a template, the default period.
    [[nodiscard]] static KCPlayerManager::PlayerFactory MakeFactory(const gcPlayer* templatePlayer);

    void LoadXml(const pugi::xml_node& player) override;
    void SaveXml(pugi::xml_node player) const override;
    bool ReadBinary(std::istream& in) override;
    void WriteBinary(std::ostream& out) const override;
    // Hearts that came due while the player was away come back at once.
    void OnSelected() override;

    // The default statistics, each set to its start value.
    void SetStatisticDefaults();
    // The key's value becomes 0; its "_max" partner keeps the larger of itself and 0.
    void ResetStatistic(const std::string& key);
    // Adds the amount (saturating at the 32-bit limits); a key not held yet starts at 0.
    // Its "_max" partner, when there is one, keeps the highest value reached.
    void AddStatistic(const std::string& key, int32_t amount);
    // Subtracts the amount; the "_max" partner stays.
    void SubtractStatistic(const std::string& key, int32_t amount);
    // The integer value, 0 when absent.
    [[nodiscard]] int32_t GetStatistic(const std::string& key) const;

    KCPropertyMap statistic;
    gcPlayerHealth health;
    bool inapp_bought = false;
};

} // namespace KAV
