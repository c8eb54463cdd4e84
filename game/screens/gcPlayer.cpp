/*
 * Extends the engine's player profile with statistics, hearts and an in-app purchase flag, and
 * copies, loads and saves them along with the base part. Each override runs the KCPlayer version
 * first and then handles its own members. The hearts point back to their player to count "life"
 * items, so every copy must redirect that pointer to itself. Statistics are changed through
 * key-based methods that keep a "_max" partner in step where one exists.
 */
#include "game/screens/gcPlayer.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <ostream>

#include "engine/services/BinaryStream.h"
#include "engine/services/XmlValues.h"

namespace KAV {

namespace {

const char* const kMaxSuffix = "_max";

// Brings a 64-bit result back into 32 bits: 2147483647 + 1 arrives as 2147483648 and leaves as
// 2147483647.
int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(
        ClampInt(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

gcPlayer::gcPlayer() : health(this)
{
    SetStatisticDefaults();
}

gcPlayer::gcPlayer(const gcPlayer& other)
    : KCPlayer(other), statistic(other.statistic), health(other.health),
      inapp_bought(other.inapp_bought)
{
    // Copying the hearts also copied the other player's pointer. Left so, this player's slots
    // would be counted from the other's "life" items, and the pointer would dangle once that
    // player is gone.
    health.owner = this;
}

gcPlayer& gcPlayer::operator=(const gcPlayer& other)
{
    if (this == &other)
        return *this;
    KCPlayer::operator=(other);
    statistic = other.statistic;
    health = other.health;
    health.owner = this;
    inapp_bought = other.inapp_bought;
    return *this;
}

gcPlayer::~gcPlayer() = default;

KCPlayerManager::PlayerFactory gcPlayer::MakeFactory(const gcPlayer* templatePlayer)
{
    const int64_t period = templatePlayer ? templatePlayer->health.time_refill_heart
                                          : gcPlayerHealth::kDefaultRefillPeriod;
    gcPlayerHealth::Clock clock = templatePlayer ? templatePlayer->health.clock : nullptr;
    // Period and clock are captured by value, so the factory does not need the template to stay
    // alive and does not see later changes to it.
    return [period, clock]() -> std::unique_ptr<KCPlayer> {
        auto player = std::make_unique<gcPlayer>();
        player->health.time_refill_heart = period;
        player->health.clock = clock;
        return player;
    };
}

void gcPlayer::SetStatisticDefaults()
{
    // The "_max" keys must be created here, because AddStatistic and ResetStatistic update a
    // partner only if it exists. "hint_use" has none, so no maximum is tracked for it.
    for (const char* key : {"money", "money_max", "hint_use", "without_hint_in_row_max",
                            "without_hint_in_row", "without_error_in_row_max",
                            "without_error_in_row", "fail_level_in_row_max", "fail_level_in_row"})
        statistic.SetInt(key, 0);
    statistic.SetFloat("level_time_min", 9999.0f);
}

void gcPlayer::LoadXml(const pugi::xml_node& player)
{
    KCPlayer::LoadXml(player);
    inapp_bought = FlagAttribute(player, "inapp_bought");
    if (const pugi::xml_node node = player.child("health"))
        health.LoadXml(node);
    if (const pugi::xml_node node = player.child("statistic"))
        statistic.LoadXml(node);
    // health.LoadXml limits the count only to the general item limit, so the player's own slots
    // are applied afterwards: with 5 "life" items, a saved count of 8 becomes 5. The inner max
    // stops a negative item count from making the hearts negative.
    health.count = std::min(health.count, std::max(GetItemCount("life"), 0));
}

void gcPlayer::SaveXml(pugi::xml_node player) const
{
    KCPlayer::SaveXml(player);
    player.append_attribute("inapp_bought").set_value(TrueFalse(inapp_bought));
    health.SaveXml(player.append_child("health"));
    statistic.SaveXml(player.append_child("statistic"));
}

bool gcPlayer::ReadBinary(std::istream& in)
{
    // The order must match WriteBinary field for field. Reading stops at the first failure, and
    // members read before it keep their new values.
    return KCPlayer::ReadBinary(in) && ReadValue(in, inapp_bought) && health.ReadBinary(in);
}

void gcPlayer::WriteBinary(std::ostream& out) const
{
    KCPlayer::WriteBinary(out);
    WriteValue(out, inapp_bought);
    health.WriteBinary(out);
}

void gcPlayer::OnSelected()
{
    health.Refresh();
}

int32_t gcPlayer::GetStatistic(const std::string& key) const
{
    const KCProperty* value = statistic.Find(key);
    return value ? value->GetInt() : 0;
}

void gcPlayer::ResetStatistic(const std::string& key)
{
    statistic.SetInt(key, 0);
    const std::string maxKey = key + kMaxSuffix;
    if (const KCProperty* maximum = statistic.Find(maxKey))
        statistic.SetInt(maxKey, std::max(maximum->GetInt(), 0));
}

void gcPlayer::AddStatistic(const std::string& key, int32_t amount)
{
    // The sum is formed in 64 bits because a 32-bit one could overflow before Saturate sees it.
    // With "money" at 90 and "money_max" at 100, adding 30 makes both 120.
    const int32_t value = Saturate(int64_t(GetStatistic(key)) + amount);
    statistic.SetInt(key, value);
    const std::string maxKey = key + kMaxSuffix;
    if (const KCProperty* maximum = statistic.Find(maxKey))
        statistic.SetInt(maxKey, std::max(maximum->GetInt(), value));
}

void gcPlayer::SubtractStatistic(const std::string& key, int32_t amount)
{
    // There is no floor at 0: taking 5 from a key not held yet stores -5.
    statistic.SetInt(key, Saturate(int64_t(GetStatistic(key)) - amount));
}

} // namespace KAV
