#include "sediment/steady_iteration.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/parallel.h"
#include "core/base/scanner.h"
#include "core/base/status.h"
#include "sediment/bed_cell_rules.h"
#include "sediment/bed_composition.h"
#include "sediment/concentrations.h"
#include "sediment/mass_balance.h"
#include "sediment/options.h"
#include "sediment/setting_check.h"
#include "sediment/solvers.h"

#include <cmath>
#include <optional>

namespace juvor {
namespace {

struct Pass {
    int number = 0;
    bool isLast = false;
    bool reports = false;  ///< logs its mass balance, and may end the iteration
    bool restarts = false; ///< keeps the bed cells of "conres.pre", and takes the grading that fits them
};

struct PassBalance {
    SizeBalances sizes{};
    /// Over the sizes. Where no sediment enters and the bed gives off none, a size has none.
    double meanDefect = 0.0;
};

PassBalance balanceSizes(const Model& model, const Pass& pass)
{
    const Settings& settings = model.settings;
    if (pass.reports)
        logText("Trap efficiency after %d iter: all values in kg/s\n", pass.number);

    PassBalance result{.sizes = massBalances(model)};
    double defects = 0.0;
    for (int size = 1; size <= settings.lnumber; ++size) {
        const MassBalance& balance = result.sizes[size];
        if (balance.measure > kNoSupply)
            defects += balance.defect();
        if (pass.reports)
            logMassBalance(balance, size);
        if (pass.isLast && settings.MBNo == 0)
            logContinuityErrors(model, size, balance);
    }
    result.meanDefect = defects / settings.lnumber;
    return result;
}

PassBalance runPass(Model& model, const Pass& pass, BedCellRules& rules)
{
    // The threads that share the loops stay together for the whole pass.
    return withTeam(model.grid.cells().size(), [&] {
        for (int size = 1; size <= model.settings.lnumber; ++size) {
            improveConcentrations(model, size);
            if (!pass.restarts)
                rules.apply(model, size);
        }
        checkArithmetic("the sediment iteration");

        const PassBalance balance = balanceSizes(model, pass);
        sortBed(model, balance.meanDefect, pass.restarts ? 1.0 : 0.5);
        sumOverSizes(model.grid, model.sediment);
        checkArithmetic("the sediment balance");
        return balance;
    });
}

/// Each pass closes a balance of its own concentrations, so the balance may close while the field still
/// moves. Warns of each size whose trapped load moved by more than conv_morph of its supply: what enters and
/// what the bed gives off, of which the defect is a share too. Against what enters alone, a bed that gives
/// off more than that would be warned of at any limit.
void warnOfMovingLoads(const Settings& settings, int number, const SizeBalances& before,
                       const SizeBalances& now)
{
    for (int size = 1; size <= settings.lnumber; ++size) {
        const double change = now[size].deposition - before[size].deposition; // kg/s
        const double supply = now[size].measure;
        if (std::abs(change) > settings.conv_morph * supply)
            warnInLogAndOnConsole(
                format("Warning: the sediment balance closed after %d iter, but the trapped load of size %d "
                       "still changed by %g kg/s from the pass before (%.2f %% of its supply, %g kg/s). "
                       "Lower the limit of F 4, with passes enough to reach it\n",
                       number, size, change, 100.0 * change / (supply + kTiny), supply));
    }
}

} // namespace

Outcome suspsed(Model& model)
{
    constexpr int kReportInterval = 100;
    const Settings& settings = model.settings;
    if (!isQuiet(settings))
        showMessage("In suspended load calculation");
    const bool isRestart = findInputFile("conres.pre").has_value();
    BedCellRules rules(model);

    double meanDefect = 1000.0 / settings.lnumber;
    std::optional<SizeBalances> previous;
    for (int number = 0; number < settings.iter_morph; ++number) {
        const bool isLast = number == settings.iter_morph - 1;
        const bool isRound = number > 0 && number % kReportInterval == 0;
        const Pass pass{.number = number,
                        .isLast = isLast,
                        .reports = isLast || isRound || meanDefect < settings.conv_morph,
                        .restarts = isRestart && number == 0};
        const PassBalance balance = runPass(model, pass, rules);
        meanDefect = balance.meanDefect;
        if (pass.reports && meanDefect < settings.conv_morph) {
            if (previous)
                warnOfMovingLoads(settings, number, *previous, balance.sizes);
            break;
        }
        previous = balance.sizes;

        setMessage(format("Iter: %d, resid.: %lf", number, meanDefect));
        if (Outcome outcome = pauseForOthers(settings); outcome.failed())
            return outcome;
    }
    return {};
}

} // namespace juvor
