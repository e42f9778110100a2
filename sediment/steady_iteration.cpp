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

namespace juvor {
namespace {

struct Pass {
    int number = 0;
    bool isLast = false;
    bool reports = false;  ///< logs its mass balance, and may end the iteration
    bool restarts = false; ///< keeps the bed cells of "conres.pre", and takes the grading that fits them
};

/// The mean over the sizes of the balance's defect. Where no sediment enters and the bed gives off none, a
/// size has none.
double balanceSizes(const Model& model, const Pass& pass)
{
    const Settings& settings = model.settings;
    if (pass.reports)
        logText("Trap efficiency after %d iter: all values in kg/s\n", pass.number);

    const SizeBalances balances = massBalances(model);
    double defects = 0.0;
    for (int size = 1; size <= settings.lnumber; ++size) {
        const MassBalance& balance = balances[size];
        if (balance.measure > kNoSupply)
            defects += balance.defect();
        if (pass.reports)
            logMassBalance(balance, size);
        if (pass.isLast && settings.MBNo == 0)
            logContinuityErrors(model, size, balance);
    }
    return defects / settings.lnumber;
}

/// Returns the mean defect of the mass balance.
double runPass(Model& model, const Pass& pass, BedCellRules& rules)
{
    // The threads that share the loops stay together for the whole pass.
    return withTeam(model.grid.cells().size(), [&] {
        for (int size = 1; size <= model.settings.lnumber; ++size) {
            improveConcentrations(model, size);
            if (!pass.restarts)
                rules.apply(model, size);
        }
        checkArithmetic("the sediment iteration");

        const double meanDefect = balanceSizes(model, pass);
        sortBed(model, meanDefect, pass.restarts ? 1.0 : 0.5);
        sumOverSizes(model.grid, model.sediment);
        checkArithmetic("the sediment balance");
        return meanDefect;
    });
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
    for (int number = 0; number < settings.iter_morph; ++number) {
        const bool isLast = number == settings.iter_morph - 1;
        const bool isRound = number > 0 && number % kReportInterval == 0;
        const Pass pass{.number = number,
                        .isLast = isLast,
                        .reports = isLast || isRound || meanDefect < settings.conv_morph,
                        .restarts = isRestart && number == 0};
        meanDefect = runPass(model, pass, rules);
        if (pass.reports && meanDefect < settings.conv_morph)
            break;

        setMessage(format("Iter: %d, resid.: %lf", number, meanDefect));
        if (Outcome outcome = pauseForOthers(settings); outcome.failed())
            return outcome;
    }
    return {};
}

} // namespace juvor
