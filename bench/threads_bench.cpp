#include "bench/benchmarks.h"
#include "bench/bend.h"
#include "bench/reach.h"
#include "bench/timing.h"
#include "core/base/fatal_error.h"
#include "core/base/format.h"
#include "core/base/parallel.h"
#include "sediment/sediment_run.h"
#include "sediment/steady_iteration.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/side_block.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <omp.h>

namespace juvor {
namespace {

void printGain(const char* what, const std::function<void()>& work)
{
    const double alone = secondsOnOneThread(work);
    std::printf("%-26s %.1f times as fast on %d threads\n", what, alone / secondsFor(work),
                omp_get_max_threads());
}

Channel fineBend(const std::string& dataSets)
{
    Channel channel = bend(241, 49, 21);
    channel.dataSets += dataSets;
    return channel;
}

Channel fineIntake(const std::string& dataSets)
{
    Channel main{.xnumber = 161, .ynumber = 49, .znumber = 21, .length = 8.0, .width = 2.4};
    main.dataSets = "K 5 0 0 0 1 0 0\nK 3 0.6 0.6 0.6 0.2 0.4 0.4\nG 8 162 241 2 49 2 21 0 -0.1 0\n"
                    "G 7 0 1 2 49 2 21 0 0 0.5 0 0 0\nG 7 1 11 2 49 2 21 0 0 0.35 0 0 0\nG 7 1 -1 2 49 2 21 "
                    "0 1 0.15 0 0 0\n" +
                    dataSets;
    return withSideBlock(main, Bank::Right, 50, 80);
}

void benchFlowGain(const char* what, const Channel& channel)
{
    Model model = warmedUp(channel);
    printGain(what, [&] { iterateFlow(model); });
}

void benchSedimentGain(const char* what, const Channel& channel)
{
    Model model = warmedUp(channel);
    require(setUpSediment(model));
    printGain(what, [&] { require(suspsed(model)); });
}

/// Seconds for an iteration of the model, the shortest of several measurements. Each goes back to the
/// model as it is now every few iterations, so that it never converges, and the model is left so; the
/// copies are not timed.
double secondsForAnIteration(Model& model)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kMeasurements = 5, kIterationsFromAStart = 10;
    // Enough iterations for a time well above the grain of the clock and of the scheduler.
    constexpr std::size_t kCellIterations = 500'000;
    const int starts =
        int(std::max<std::size_t>(1, kCellIterations / kIterationsFromAStart / model.grid.cells().size()));
    const Model start = model;
    Clock::duration shortest = Clock::duration::max();
    for (int measurement = 0; measurement < kMeasurements; ++measurement) {
        Clock::duration iterating{};
        for (int n = 0; n < starts; ++n) {
            model = start;
            const Clock::time_point begin = Clock::now();
            for (int iteration = 0; iteration < kIterationsFromAStart; ++iteration)
                iterateFlow(model);
            iterating += Clock::now() - begin;
        }
        shortest = std::min(shortest, iterating);
    }
    model = start;
    return std::chrono::duration<double>(shortest).count() / (starts * kIterationsFromAStart);
}

/// One flow iteration on straight channels of growing size, on teams of 2, 4, 8... threads against one. Each
/// size gets a team of each size here, which no lost core shrinks, so the ratios tell from which size on a
/// team pays for handing over its loops.
void printSmallestSharedWork()
{
    const int most = omp_get_max_threads();
    std::printf("%6s  %-22s", "cells", "1 thread, an iteration");
    for (int threads = 2; threads <= most; threads *= 2)
        std::printf(" %5d", threads);
    std::printf("\n");
    for (const int planes : {5, 10, 15, 20, 30, 40, 60, 80, 160}) {
        Channel channel{.xnumber = planes + 1, .ynumber = 11, .znumber = 11, .length = 0.2 * planes};
        channel.dataSets = "K 5 0 0 0 1 0 0\nK 3 0.6 0.6 0.6 0.2 0.4 0.4\n";
        Model model = warmedUp(channel);
        const double alone = onOneThread([&] { return secondsForAnIteration(model); });
        std::printf("%6zu  %19.0f us", model.grid.cells().size(), 1e6 * alone);
        for (int threads = 2; threads <= most; threads *= 2) {
            const FixedTeamSize team(threads);
            std::printf(" %5.2f", secondsForAnIteration(model) / alone);
        }
        std::printf("\n");
    }
}

/// A whole run of the program, each in a folder of its own, on all threads against one.
void printRunGain(const char* what, const std::function<void()>& writeInputs)
{
    const auto secondsWith = [&](int threads) {
        return secondsFor([&] {
            const ScratchFolder folder;
            writeInputs();
            if (const ProgramRun run = runProgram("--batch", format("OMP_NUM_THREADS=%d", threads));
                run.status != 0)
                throw FatalError(Exit::ComputationFailed, run.errors);
        });
    };
    const double alone = secondsWith(1);
    std::printf("%-26s %.2f of the time on 1 thread (%.2f s) on %d\n", what,
                secondsWith(omp_get_max_threads()) / alone, alone, omp_get_max_threads());
}

/// `copies` runs at once, each in a folder of its own and started behind the shell text `prefix`.
void printCrowding(const char* what, const char* inputs, int copies, const char* prefix)
{
    const ScratchFolder folder;
    copyInputs(inputs);
    const auto secondsWith = [&](const char* threads) {
        const std::string command = format("seq %d | xargs -P 0 -I {} sh -c 'mkdir -p {} && cp control "
                                           "koordina {} && cd {} && %s %s \"%s\" --batch >out'",
                                           copies, threads, prefix, programPath().string());
        return secondsFor([&] {
            if (std::system(command.c_str()) != 0)
                throw FatalError(Exit::ComputationFailed, "a run failed");
        });
    };
    const double alone = secondsWith("OMP_NUM_THREADS=1");
    std::printf("%-34s %.2f of the time on 1 thread\n", what, secondsWith("") / alone);
}

} // namespace

void benchThreads()
{
    printSmallestSharedWork();
    printRunGain("the reach", [] { reach().writeInputs(); });
    for (const char* example : {"bend", "flume", "intake", "sandtrap", "tunnel"})
        printRunGain(format("the example %s", example).c_str(),
                     [example] { copyInputs(format("examples/%s", example)); });
    const std::string sediment = "S 1 0.0001 0.007\nI 1 0.05\nB 0 0 0 0 0\nF 4 0.5 40 0\n";
    benchFlowGain("second-order flow", fineBend("K 6 1 1 1 0 0 0\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\n"));
    benchFlowGain("flow on two blocks", fineIntake(""));
    benchSedimentGain("sediment", fineBend(sediment));
    benchSedimentGain("second-order sediment", fineBend(sediment + "F 27 1\n"));
    benchSedimentGain("sediment on two blocks", fineIntake(sediment));
}

void benchCrowded()
{
    printCrowding("the flume", "examples/flume", 1, "");
    printCrowding("four flumes side by side", "examples/flume", 4, "");
    printCrowding("four bends side by side", "examples/bend", 4, "");
    printCrowding("the bend on two cores", "examples/bend", 1, "taskset -c 0,1");
    printCrowding("four bends on two cores", "examples/bend", 4, "taskset -c 0,1");
}

} // namespace juvor
