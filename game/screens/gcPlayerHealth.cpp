#include "game/screens/gcPlayerHealth.h"

#include <ctime>

#include "engine/services/BinaryStream.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/XmlValues.h"
#include "game/screens/gcPlayer.h"

namespace KAV {

namespace {

constexpr int64_t kTwoTo32 = int64_t(1) << 32;

// Files written before stamps had 64 bits hold their low 32 bits as a signed number; a
// negative one is a second after 2038, not one before 1970.
int64_t StampFromText(const char* text)
{
    int64_t value = Int64FromText(text);
    if (value < 0 && value >= INT32_MIN)
        value += kTwoTo32;
    return ClampInt(value, 0, gcPlayerHealth::kMaxStamp);
}

// The saved period when it is one (a second or more), else the one held.
int64_t PeriodFrom(double saved, int64_t held)
{
    if (!(saved >= 1.0))
        return held;
    if (saved >= static_cast<double>(gcPlayerHealth::kMaxRefillPeriod))
        return gcPlayerHealth::kMaxRefillPeriod;
    return static_cast<int64_t>(saved);
}

} // namespace

int64_t gcPlayerHealth::SystemSeconds()
{
    return static_cast<int64_t>(std::time(nullptr));
}

gcPlayerHealth::gcPlayerHealth(gcPlayer* healthOwner) : owner(healthOwner)
{}

int32_t gcPlayerHealth::Slots() const
{
    return owner ? owner->GetItemCount("life") : 0;
}

bool gcPlayerHealth::LoseHeart()
{
    if (count <= 0)
        return false;
    --count;
    stamps.push_back(stamps.empty() ? Now() : stamps.back() + time_refill_heart);
    Refresh();
    return true;
}

bool gcPlayerHealth::RefillHeart()
{
    if (count >= Slots())
        return false;
    ++count;
    if (!stamps.empty())
        stamps.pop_back();
    Refresh();
    return true;
}

bool gcPlayerHealth::Refresh()
{
    const int64_t now = Now();
    // Hearts missing without a stamp (a template that starts below full) would otherwise
    // never come back: their periods start now.
    if (stamps.empty() && count < Slots()) {
        for (int64_t stamp = now, missing = Slots() - count; missing > 0; --missing) {
            stamps.push_back(stamp);
            stamp += time_refill_heart;
        }
    }
    // The oldest stamp lies ahead only when the clock was set back (or the file was edited):
    // the waits restart now instead of lasting until the clock catches up.
    if (!stamps.empty() && stamps.front() > now) {
        const int64_t ahead = stamps.front() - now;
        for (int64_t& stamp : stamps)
            stamp -= ahead;
    }
    while (true) {
        if (count >= Slots()) {
            increment = false;
            countdown = 0.0;
            return increment;
        }
        if (stamps.empty())
            return increment;
        const int64_t due = stamps.front() + time_refill_heart;
        if (now < due) {
            increment = true;
            countdown = static_cast<double>(due - now);
            return increment;
        }
        ++count;
        stamps.pop_front();
    }
}

void gcPlayerHealth::LoadXml(const pugi::xml_node& node)
{
    increment = FlagAttribute(node, "increment");
    count = static_cast<int32_t>(
        ClampInt(Int64FromText(node.attribute("count").value()), 0, KCPlayer::kMaxItemCount));
    time_refill_heart =
        PeriodFrom(DoubleFromText(node.attribute("time_refill_heart").value()), time_refill_heart);
    // A countdown longer than a period would only delay the refill check.
    const double readCountdown =
        static_cast<float>(DoubleFromText(node.attribute("countdown").value()));
    countdown = readCountdown < 0.0 ? 0.0
                : readCountdown > static_cast<double>(time_refill_heart)
                    ? static_cast<double>(time_refill_heart)
                    : readCountdown;
    for (const pugi::xml_node stamp : node.children()) {
        if (stamp.type() != pugi::node_element)
            continue;
        if (stamps.size() >= static_cast<size_t>(KCPlayer::kMaxItemCount))
            break;
        stamps.push_back(StampFromText(stamp.attribute("value").value()));
    }
}

void gcPlayerHealth::SaveXml(pugi::xml_node node) const
{
    node.append_attribute("increment").set_value(TrueFalse(increment));
    node.append_attribute("count").set_value(FormatInt(count).c_str());
    node.append_attribute("countdown").set_value(FormatG(countdown).c_str());
    node.append_attribute("time_refill_heart").set_value(FormatInt(time_refill_heart).c_str());
    for (const int64_t stamp : stamps)
        node.append_child("lost_name")
            .append_attribute("value")
            .set_value(FormatInt(stamp).c_str());
}

bool gcPlayerHealth::ReadBinary(std::istream& in)
{
    uint32_t stampCount = 0;
    if (!ReadValue(in, increment) || !ReadValue(in, count) || !ReadValue(in, countdown) ||
        !ReadValue(in, time_refill_heart) || !ReadValue(in, stampCount))
        return false;
    count = static_cast<int32_t>(ClampInt(count, 0, KCPlayer::kMaxItemCount));
    time_refill_heart = PeriodFrom(static_cast<double>(time_refill_heart), kDefaultRefillPeriod);
    if (stampCount > static_cast<uint32_t>(KCPlayer::kMaxItemCount))
        return false;
    for (uint32_t i = 0; i < stampCount; ++i) {
        int64_t stamp = 0;
        if (!ReadValue(in, stamp))
            return false;
        stamps.push_back(ClampInt(stamp, 0, kMaxStamp));
    }
    return true;
}

void gcPlayerHealth::WriteBinary(std::ostream& out) const
{
    WriteValue(out, increment);
    WriteValue(out, count);
    WriteValue(out, countdown);
    WriteValue(out, time_refill_heart);
    WriteValue(out, static_cast<uint32_t>(stamps.size()));
    for (const int64_t stamp : stamps)
        WriteValue(out, stamp);
}

} // namespace KAV
