/*
 * Finds the first setting that makes a sediment computation impossible and turns it into a failed
 * Outcome, after writing it to the log and the monitor. An empty Fault means that the settings
 * pass. The check is repeated after each pause, because another thread may have changed them
 * meanwhile.
 */
#include "sediment/setting_check.h"

#include "core/base/fair_lock.h"
#include "core/base/log.h"
#include "core/base/status.h"

namespace juvor {
namespace {

using Fault = std::optional<std::string>;

Fault faultOfSize(const Settings& settings, int size)
{
    if (settings.gsize[size] < 1e-30)
        return format("Error, diameter for size %d = %lf", size, settings.gsize[size]);
    // These two formulas have the fall velocity in a denominator and under a logarithm, so they
    // cannot take 0, which the others accept.
    const bool dividesByIt = settings.SedimentFormula == 'S' || settings.SedimentFormula == 'Y';
    if (settings.fallvelo[size] < 0.0 || (dividesByIt && settings.fallvelo[size] == 0.0))
        return format("Error, fall velocity for size %d = %lf", size, settings.fallvelo[size]);
    return std::nullopt;
}

Fault firstFault(const Settings& settings)
{
    if (settings.lnumber < 1)
        return "Error, there are no sediment sizes (G 1)";
    for (int size = 1; size <= settings.lnumber; ++size)
        if (Fault fault = faultOfSize(settings, size))
            return fault;
    // The formulas divide by the density less 1, the submerged weight of a grain: 2.65 leaves
    // 1.65, and 1 leaves nothing.
    if (settings.density <= 1.0)
        return "Error, the relative sediment density (F 11) must be above 1";
    if (settings.shieldscoeff <= 0.0)
        return "Error, Shield's coefficient (F 11) must be above 0";
    if (settings.ConvCoef <= 0.0)
        return "Error, ConvCoef (F 26) must be above 0";
    if (settings.FlagTSC == 1 && !settings.isTransient())
        return "Error, the time-dependent sediment run needs a time step (F 33)";
    return std::nullopt;
}

} // namespace

Outcome checkSedimentSettings(const Settings& settings)
{
    const Fault fault = firstFault(settings);
    if (fault) {
        logText("%s\n", *fault);
        showMessage(*fault);
    }
    return {fault};
}

Outcome pauseForOthers(const Settings& settings)
{
    letOthersIn();
    return checkSedimentSettings(settings);
}

} // namespace juvor
