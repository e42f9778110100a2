/*
 * Gets a sediment computation ready and then starts the run that the settings choose. Both entry
 * points clear the old arithmetic faults first, so that a later check speaks of their own work,
 * and settings that do not pass end them before a coefficient is built. The flag isSetUp links the
 * two: the set-up clears it at the start and sets it at the end, so one that stopped halfway is
 * done again by the next run.
 */
#include "sediment/sediment_run.h"

#include "core/base/arithmetic.h"
#include "core/base/status.h"
#include "core/model/arrays.h"
#include "sediment/bed_concentration.h"
#include "sediment/coefficients.h"
#include "sediment/morphology.h"
#include "sediment/morphology_tsc.h"
#include "sediment/setting_check.h"
#include "sediment/start_field.h"

namespace juvor {
namespace {

/// The scheme may have been chosen in the dialog, after the arrays were created.
void adoptScheme(Model& model)
{
    Sediment& sediment = model.sediment;
    sediment.secondOrder = model.settings.SedimentScheme == 1;
    if (sediment.secondOrder && sediment.catt.empty())
        fvalloc(model);
}

void buildCoefficients(Model& model)
{
    coeffe_setup(model);
    coeffe_setup2(model);
    checkArithmetic("the sediment coefficients");
}

} // namespace

Outcome setUpSediment(Model& model)
{
    clearArithmeticFaults();
    model.sediment.isSetUp = false;
    if (Outcome outcome = checkSedimentSettings(model.settings); outcome.failed())
        return outcome;

    // The scheme goes first, since it may still have to create arrays for the second-order terms.
    adoptScheme(model);
    bedslope_corr(model);
    buildCoefficients(model);
    suspinit(model);
    checkArithmetic("the sediment set-up");
    model.sediment.isSetUp = true;
    show();
    return {};
}

Outcome computeSediment(Model& model)
{
    clearArithmeticFaults();
    Outcome readiness = model.sediment.isSetUp ? checkSedimentSettings(model.settings) : setUpSediment(model);
    if (readiness.failed())
        return readiness;
    if (model.settings.FlagTSC == 1)
        return morphology_tsc(model);

    // Coefficients in the equation that are not those of sediment have to be replaced before the
    // quasi-steady run.
    if (!model.equation.holdsSediment)
        buildCoefficients(model);
    return morphology(model);
}

} // namespace juvor
