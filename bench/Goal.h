#pragma once
// One goal line of a run's report: what is asked and whether the run met it.

#include <cstdio>

namespace KAV::bench {

inline bool Goal(const char* what, bool met)
{
    std::printf("  %-44s %s\n", what, met ? "met" : "MISSED");
    return met;
}

} // namespace KAV::bench
