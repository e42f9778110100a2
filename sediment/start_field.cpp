/*
 * Builds the concentrations from which a sediment run starts, in steps that overwrite one another,
 * so their order decides which value wins. The shear of the end rows comes first, because the
 * Rouse numbers there depend on it. Each size then gets a profile over every column, scaled by one
 * factor to the given inflow; point sources replace the scaled values, and those read from a file
 * come after both. The sum over the sizes is taken last, when no single concentration changes any
 * more.
 */
#include "sediment/start_field.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/results/concentration_file.h"
#include "sediment/bed_composition.h"
#include "sediment/bed_concentration.h"
#include "sediment/concentrations.h"
#include "sediment/options.h"
#include "sediment/rouse_profile.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

constexpr int kInflowRow = 1;
constexpr double kSmall = 1e-10;

/// The bed shear of the two end rows. The inflow row is drawn towards the shear of uniform flow in its
/// cross-section, but never below that of the row behind it.
void setEndRowShear(Model& model)
{
    const Grid& grid = model.grid;
    const Sections& sections = model.sections;
    Field2& bedshear = model.flow.bedshear;

    // Manning's equation solved for the shear. The velocity over the Manning value, squared, is
    // R^(4/3) times the slope; divided by R^(1/3) it leaves R times the slope, and water density
    // and gravity make that N/m2.
    const double entrance = kWaterDensity * kGravity * square(sections.avvelocity(1) / sections.ManArray(0)) /
                            std::pow(sections.radius(1), 0.3333);
    logText("Shear in entrance: %lg \n", entrance);

    double sum = 0.0;
    for (int j = 2; j <= grid.ynumber; ++j)
        sum += bedshear(2, j);
    // The uniform shear over the mean of row 2. With four columns that sum to 12 N/m2 and an
    // entrance shear of 6, the ratio is 4 * 6 / 12 = 2; an entrance shear of 2 would give 0.67,
    // which is raised to 1. The small term keeps a dry or still row from dividing by zero.
    const double ratio = std::max((grid.ynumber - 1) * entrance / (sum + 1e-6), 1.0);
    const double kept = model.settings.relaxBedShear;
    for (int j = 1; j <= grid.ynumber; ++j) {
        bedshear(grid.xnumber + 1, j) = bedshear(grid.xnumber, j);
        // One ratio for the whole row keeps the distribution of shear across it. With kept at 0.8,
        // a shear of 3 behind, a ratio of 2 and an old value of 1, the new one is 0.2 * 6 + 0.8 *
        // 1 = 2.
        bedshear(kInflowRow, j) = (1.0 - kept) * bedshear(2, j) * ratio + kept * bedshear(kInflowRow, j);
    }
}

/// The grading of the row behind it, with a trace of every size that flows in.
void gradeInflowRow(const Grid& grid, const Settings& settings, Sediment& sediment)
{
    constexpr double kTrace = 0.01;
    for (int j = 2; j <= grid.ynumber; ++j) {
        double sum = 0.0;
        for (int size = 1; size <= settings.lnumber; ++size) {
            Field2& fraction = sediment.bedgrain[size];
            // A size that flows in but is absent from the bed would otherwise have a fraction of 0
            // in the inflow row. Fractions of 1 and 0 become 1 and 0.01, and after the division by
            // their sum 0.990 and 0.0099.
            const bool isMissing = fraction(2, j) < kSmall && settings.inflow[size] > kSmall;
            fraction(kInflowRow, j) = isMissing ? kTrace : fraction(2, j);
            sum += fraction(kInflowRow, j);
        }
        // The trace can lift the sum above 1, so the fractions are scaled back. In a column
        // without any grains the tiny term gives 0 instead of 0/0.
        for (int size = 1; size <= settings.lnumber; ++size)
            sediment.bedgrain[size](kInflowRow, j) /= sum + 1e-30;
    }
}

double rouseNumberAt(const Model& model, int size, int i, int j)
{
    // As an exponent this leaves the profile almost flat: a ratio of 0.01 still gives a relative
    // concentration of 0.91.
    constexpr double kNearlyUniform = 0.02;
    // Keeps the shear velocity above 0, since the Rouse number divides by it.
    constexpr double kLeastShear = 1e-4; // N/m2
    if (i == kInflowRow && model.settings.FlagZ0Small)
        return kNearlyUniform;
    const double shear = std::max(model.flow.bedshear(i, j), kLeastShear);
    return model.settings.fallvelo[size] / (Xkappa * shearVelocityOf(shear));
}

/// Heights count from the centre of the bed cell.
void fillWithRouseProfiles(Model& model, int size)
{
    // Gives an inflow row below the critical shear a profile that can be scaled.
    constexpr double kSeed = 1e-15;
    const Grid& grid = model.grid;
    const Field3& halfHeight = model.geometry.m_dist_z;
    Field3& conc = model.sediment.conc[size];

    logOverColumns(cellsAndEndRows(grid), [&](std::string& text, int i, int j) {
        const double atBed = equilibriumAt(model.sediment, size, i, j) + kSeed;
        // The ghost cell under the bed cell gets the same value, so there is no step in
        // concentration between them.
        conc(i, j, 1) = conc(i, j, kBedCell) = atBed;
        if (isVerbose(model.settings) && std::abs(atBed) > kSeed)
            appendFormat(text, "Init: conc(%d,%d,%d,2) = %e\n", size, i, j, atBed);

        // Half the bed cell is taken off the depth, so that it counts from the same origin as z.
        const RouseProfile profile{rouseNumberAt(model, size, i, j),
                                   waterDepth(grid, model.geometry, i, j) - halfHeight(i, j, kBedCell),
                                   model.geometry.blevel(i, j)};
        double z = 0.0;
        for (int k = kBedCell + 1; k <= grid.znumber; ++k) {
            // Adds the distance between two neighbouring cell centres. Half heights of 0.1, 0.2
            // and 0.3 m, from the bed cell up, put the next two centres at 0.3 and 0.8 m.
            z += halfHeight(i, j, k - 1) + halfHeight(i, j, k);
            conc(i, j, k) = profile.rouseNumber > kLargestRouseNumber ? 0.0 : atBed * profile.at(z);
        }
        conc(i, j, grid.znumber + 1) = conc(i, j, grid.znumber + 2) = 0.0;
    });
}

/// kg/s
double inflowLoad(const Model& model, int size)
{
    const Box cells = model.grid.cells();
    // Face area times the velocity through the face gives m3/s of water, and the concentration, a
    // volume fraction, makes it m3/s of sediment.
    const double volume =
        sumOverCells({{kInflowRow, kInflowRow}, cells.j, cells.k}, [&](int i, int j, int k) {
            return model.geometry.m_ar_x(i, j, k) *
                   dot(model.flow.velocity(i, j, k), model.geometry.m_vec_x(i, j)) *
                   model.sediment.conc[size](i, j, k);
        });
    return kWaterDensity * model.settings.density * volume;
}

/// A negative inflow asks for the load that the flow can carry, and so for no scaling.
void scaleToGivenInflow(Model& model, int size)
{
    const Settings& settings = model.settings;
    const double load = inflowLoad(model, size);
    // A load of 4 kg/s against a given 2 gives 0.5. Where the profiles carry nothing in, the
    // factor is 0, which also avoids a division by zero.
    const double factor = load > 0.0 ? settings.inflow[size] / load : 0.0;
    if (!isQuiet(settings))
        logText("Initial bed material load is %e kg/s for size %lf meters\n"
                "Corr. between calc. and given inflow of sediments\n"
                "in upstream profile for l = %d is: %lg\n\n",
                load, settings.gsize[size], size, factor);
    // An inflow of 0 does not return here: its factor of 0 empties the columns of this size.
    if (settings.inflow[size] <= -kSmall)
        return;

    Field3& conc = model.sediment.conc[size];
    forEachColumn(cellsAndEndRows(model.grid), [&](int i, int j) {
        // A slow inflow row has an enormous factor. Any other column, the outflow ghost row included, stays
        // unscaled where that factor would make it denser than solid rock.
        if (i != kInflowRow && conc(i, j, kBedCell) * factor > 1.0)
            return;
        for (int k = kBedCell; k <= model.grid.znumber; ++k)
            conc(i, j, k) *= factor;
    });
}

void imposePointSources(const Grid& grid, const Settings& s, Sediment& sediment)
{
    if (s.i_pointsource <= 0)
        return;
    // The second i index alone decides between a box and a single cell; the other two second
    // indices are read only for a box.
    const bool isBox = s.i2_pointsource > 0;
    const Box cells{{s.i_pointsource, isBox ? s.i2_pointsource : s.i_pointsource},
                    {s.j_pointsource, isBox ? s.j2_pointsource : s.j_pointsource},
                    {s.k_pointsource, isBox ? s.k2_pointsource : s.k_pointsource}};
    // The limits of the arrays, ghost cells included, so a source placed outside them is cut off.
    const Box stored{{0, grid.xnumber + 2}, {0, grid.ynumber + 2}, {0, grid.znumber + 2}};
    for (int size = 1; size <= s.lnumber; ++size)
        forEachCell(cells.within(stored),
                    [&](int i, int j, int k) { sediment.conc[size](i, j, k) = s.pointsource[size]; });
}

} // namespace

void suspinit(Model& model)
{
    const Settings& settings = model.settings;
    if (!isQuiet(settings)) {
        setMessage(" Initializing sediment conc.");
        setProgram(" In suspinit                ");
        logText(" In suspinit\n\n");
    }
    setEndRowShear(model);
    announceFormula(settings);
    computeBedConcentrations(model);
    logText("Have calculated bed sediment concentration\n");

    gradeInflowRow(model.grid, settings, model.sediment);
    for (int size = 1; size <= settings.lnumber; ++size)
        fillWithRouseProfiles(model, size);
    logText("conc(1,2,2,2)=%e\n", model.sediment.conc[1](2, 2, kBedCell));
    for (int size = 1; size <= settings.lnumber; ++size)
        scaleToGivenInflow(model, size);
    imposePointSources(model.grid, settings, model.sediment);

    const bool wasRead = readConRes(model.grid, model.sediment);
    appendToLog(wasRead ? "Have read conres.pre file \n" : "Have not read conres.pre file \n");
    sumOverSizes(model.grid, model.sediment);

    // With a single size there is nothing to sort.
    if (bedOptionsOf(settings).startGrading == StartGrading::Shields && settings.lnumber > 1)
        gradeBedByShear(model);
}

} // namespace juvor
