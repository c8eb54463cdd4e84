// The benchmarks, run by hand: kav_bench <run> [argument]. Each prints its figures and the
// goals they are held to.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/LoadingRun.h"
#include "bench/PacingRun.h"
#include "bench/PuzzleRun.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: kav_bench <run> [argument]\n"
                         "runs:\n"
                         "  loading            the game's loading on the null backend, five "
                         "times\n"
                         "  pacing [seconds]   the main loop on the null backend with the real "
                         "clock (20 seconds)\n"
                         "  puzzle [level]     a level played by script for 1000 frames "
                         "(\"pack06 001.xml\", 25 by 25)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    // OpenAL's silent output: the runs measure frames, not sound.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string run = argv[1];
    if (run == "pacing") {
        const double seconds = argc > 2 ? std::atof(argv[2]) : 20.0;
        if (seconds <= 0.0)
            return Usage();
        return KAV::bench::RunPacing(seconds);
    }
    if (run == "loading")
        return KAV::bench::RunLoading();
    if (run == "puzzle")
        return KAV::bench::RunPuzzle(argc > 2 ? argv[2] : "pack06 001.xml");
    return Usage();
}
