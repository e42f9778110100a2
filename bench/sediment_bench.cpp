/*
 * Times the passes of the sediment computation on one thread and on all, for two discretisation
 * schemes. A small sandy channel is written as input files, read back and given a short flow
 * solution, after which the same model serves every measurement.
 */
#include "bench/benchmarks.h"
#include "bench/timing.h"
#include "core/base/fatal_error.h"
#include "core/input/build_model.h"
#include "core/input/control_reader.h"
#include "flow/startup.h"
#include "flow/water_solve.h"
#include "sediment/sediment_run.h"
#include "sediment/steady_iteration.h"
#include "tests/support/channel.h"

#include <cstdio>

namespace juvor {
namespace {

// Both the limit on iterations and the divisor of the printed times: 0.2 s for a run of 40 passes
// prints 5 ms.
constexpr int kPasses = 40;

void require(const Outcome& outcome)
{
    if (outcome.failed())
        throw FatalError(Exit::ComputationFailed, *outcome.failure);
}

/// A few flow iterations are enough: the time of a pass does not depend on the values.
Model sandyChannel()
{
    const Channel channel{.xnumber = 241,
                          .ynumber = 49,
                          .znumber = 21,
                          .length = 24.0,
                          .dataSets = "K 1 3 60000\nS 1 0.0001 0.007\nI 1 0.05\nB 0 0 0 0 0\n"};
    // The model is built from files in the current folder, so the inputs must exist before
    // prescanGridSizes and buildModel run.
    channel.writeInputs();
    Model model;
    prescanGridSizes(model);
    buildModel(model);
    startup(model);
    require(WaterSolve(model));
    model.settings.iter_morph = kPasses;
    // With a convergence limit of zero the run is meant to use up its passes; stopping early would
    // make the time per pass too small.
    model.settings.conv_morph = 0.0;
    return model;
}

} // namespace

void benchSediment()
{
    Model model = sandyChannel();
    for (const int scheme : {0, 1}) {
        model.settings.SedimentScheme = scheme;
        // Set up again after each change of scheme, before anything is timed; the flow is kept
        // from sandyChannel.
        require(setUpSediment(model));
        const auto passes = [&] { require(suspsed(model)); };
        const double alone = secondsOnOneThread(passes);
        const double shared = secondsFor(passes);
        std::printf("%-13s %6.2f ms a pass on one thread, %6.2f ms on all: %.1f times as fast\n",
                    scheme == 1 ? "second order:" : "power law:", 1e3 * alone / kPasses,
                    1e3 * shared / kPasses, alone / shared);
    }
}

} // namespace juvor
