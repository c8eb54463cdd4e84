/*
 * Judges a video driver by its name, compared without regard to case, and words the message for a
 * missing display. Acceptance first asks whether the driver is invisible and looks at the
 * requested list only if it is.
 */
#include "engine/platform/sdl/VideoDriverChoice.h"

#include <strings.h>

#include <string_view>

namespace KAV {

namespace {

constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy"};

bool SameName(std::string_view a, std::string_view b)
{
    // The views need not end in a null character, so the equal length bounds the comparison.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trimmed(std::string_view name)
{
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

// For " x11, Dummy" and "dummy" the first pass compares "x11", the second "Dummy", which matches.
bool ListNames(std::string_view list, std::string_view name)
{
    while (true) {
        const size_t comma = list.find(',');
        if (SameName(Trimmed(list.substr(0, comma)), name))
            return true;
        // Must come before the removal below: npos + 1 wraps to 0, which would remove nothing and
        // loop for ever.
        if (comma == std::string_view::npos)
            return false;
        list.remove_prefix(comma + 1);
    }
}

} // namespace

bool IsInvisibleVideoDriver(const char* driver)
{
    if (driver == nullptr)
        return false;
    for (const char* invisible : kInvisibleDrivers) {
        if (SameName(driver, invisible))
            return true;
    }
    return false;
}

bool IsVideoDriverAccepted(const char* driver, const char* requested)
{
    if (driver == nullptr || *driver == '\0')
        return false;
    if (!IsInvisibleVideoDriver(driver))
        return true;
    return requested != nullptr && ListNames(requested, driver);
}

std::string NoDisplayMessage(const std::string& detail)
{
    std::string message =
        "No display to open the game's window on (set DISPLAY for X11 or WAYLAND_DISPLAY for "
        "Wayland)";
    if (!detail.empty())
        message += ": " + detail;
    return message;
}

} // namespace KAV
