// The benchmarks, run by hand: kav_bench [--short] <run> [argument]. Each prints its figures
// and the goals they are held to. --short is the tests' smoke run: one load, 100 puzzle
// frames, 2 s of pacing.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/LoadingRun.h"
#include "bench/PacingRun.h"
#include "bench/PuzzleRun.h"

namespace {

struct RunLengths {
    int loads = 5;
    int puzzleFrames = 1000;
    double pacingSeconds = 20.0;
};

constexpr RunLengths kByHand{};
constexpr RunLengths kShort{1, 100, 2.0};

int Usage()
{
    std::fprintf(stderr, "usage: kav_bench [--short] <run> [argument]\n"
                         "runs:\n"
                         "  loading            the game's loading on the null backend, five "
                         "times\n"
                         "  pacing [seconds]   the main loop on the null backend with the real "
                         "clock (20 seconds)\n"
                         "  puzzle [level]     a level played by script for 1000 frames "
                         "(\"pack06 001.xml\", 25 by 25)\n"
                         "--short: one load, 100 puzzle frames, 2 seconds of pacing\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    RunLengths lengths = kByHand;
    if (argc > first && std::string(argv[first]) == "--short") {
        lengths = kShort;
        ++first;
    }
    if (argc <= first)
        return Usage();
    // OpenAL's silent output: the runs measure frames, not sound.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string run = argv[first];
    const char* argument = argc > first + 1 ? argv[first + 1] : nullptr;
    if (run == "pacing") {
        const double seconds = argument ? std::atof(argument) : lengths.pacingSeconds;
        if (seconds <= 0.0)
            return Usage();
        return KAV::bench::RunPacing(seconds);
    }
    if (run == "loading")
        return KAV::bench::RunLoading(lengths.loads);
    if (run == "puzzle")
        return KAV::bench::RunPuzzle(argument ? argument : "pack06 001.xml", lengths.puzzleFrames);
    return Usage();
}
