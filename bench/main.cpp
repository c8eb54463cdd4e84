// The benchmarks, run by hand: kav_bench <run> [seconds]. Each prints its figures and the
// goals they are held to, and exits with 1 when a goal was missed.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/PacingRun.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: kav_bench <run> [seconds]\n"
                         "runs:\n"
                         "  pacing   the main loop on the null backend with the real clock "
                         "(20 seconds)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string run = argv[1];
    const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
    if (seconds <= 0.0)
        return Usage();
    if (run == "pacing")
        return KAV::bench::RunPacing(seconds);
    return Usage();
}
