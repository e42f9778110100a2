#include "bench/benchmarks.h"
#include "bench/bend.h"
#include "bench/timing.h"
#include "core/base/fatal_error.h"
#include "core/base/format.h"
#include "sediment/sediment_run.h"
#include "sediment/steady_iteration.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/side_block.h"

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
