#pragma once
// The player's hearts (lives). The number of heart slots is the owner's item "life"; each
// missing heart has a stamp, the wall-clock second from which its refill period runs, and
// comes back when the period has passed. Stamps follow one another (each is the one before
// plus the period), so hearts come back one period apart.

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>

#include <pugixml.hpp>

namespace KAV {

class gcPlayer;

class gcPlayerHealth {
public:
    // Seconds since 1 January 1970 (UTC).
    using Clock = std::function<int64_t()>;

    // The refill period of a profile that was never told one: half an hour.
    static constexpr int64_t kDefaultRefillPeriod = 1800;
    // What a file may set: a period of up to a year, and stamps from 1970 on within the
    // next few thousand years, so a stamp plus a period never leaves 64 bits.
    static constexpr int64_t kMaxRefillPeriod = 365 * 24 * 3600;
    static constexpr int64_t kMaxStamp = int64_t(1) << 40;

    // The system's wall clock.
    [[nodiscard]] static int64_t SystemSeconds();

    explicit gcPlayerHealth(gcPlayer* owner);

    // Takes a heart: false at 0. The heart's stamp is the last stamp plus the period, or
    // now when none is missing yet.
    bool LoseHeart();
    // Gives a heart back outside the timer (a purchase): false when full. The newest stamp
    // goes.
    bool RefillHeart();
    // Brings back every heart whose period has passed and sets the countdown to the next
    // one. Returns whether a heart is still waiting.
    bool Refresh();

    // Reads the "health" element. The period is kept unless the element gives a positive
    // one; counts are kept between 0 and the item limit; stamps are read in both the 64-bit
    // form and the older 32-bit one. Stamps already held stay.
    void LoadXml(const pugi::xml_node& node);
    void SaveXml(pugi::xml_node node) const;
    bool ReadBinary(std::istream& in);
    void WriteBinary(std::ostream& out) const;

    [[nodiscard]] int64_t Now() const { return clock ? clock() : SystemSeconds(); }

    bool increment = false;
    int32_t count = 0;
    int64_t time_refill_heart = kDefaultRefillPeriod;
    // Seconds until the next heart comes back, counted down by the game every frame.
    double countdown = 0.0;
    gcPlayer* owner;
    std::deque<int64_t> stamps;
    // The source of "now"; the system clock when empty. Tests set their own.
    Clock clock;

private:
    [[nodiscard]] int32_t Slots() const;
};

} // namespace KAV
