/*
 * Turns the shear stress on the bed into the equilibrium concentration of each grain size in the
 * bed cell, written to level kEquilibrium of conc. The letter SedimentFormula picks the path: 'R'
 * computes a concentration directly, while the formulas found by findTransportFormula yield a
 * transport, which is divided by what the column would carry at unit concentration. Both paths
 * compare the shear with a critical value that may be scaled by bedslope_correction, so with that
 * option on, bedslope_corr has to run first. Columns without enough shear get zero.
 */
#include "sediment/bed_concentration.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "sediment/rouse_profile.h"
#include "sediment/transport_formulas.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

constexpr char kVanRijn = 'R';
constexpr double kSmall = 1e-10;

double slopeFactorAt(const Model& model, int i, int j)
{
    // The field is read only with the flag set; otherwise the factor 1.0 leaves the critical shear
    // at its level-bed value.
    return model.settings.FlagBedslopeCorrection ? model.sediment.bedslope_correction(i, j) : 1.0;
}

/// Van Rijn (1984), with the centre of the bed cell as reference level.
void concRijn(Model& model, int size)
{
    constexpr double kLeastExcess = 1e-6;             // N/m2
    constexpr double kGravityPerViscosity2 = 9.81e12; // 1/m3
    const Settings& settings = model.settings;
    const double d = settings.gsize[size];
    // The dimensionless grain size: a grain of 0.001 m with density 2.65 gives about 25.
    const double Dstar = d * std::pow((settings.density - 1.0) * kGravityPerViscosity2, 0.3333);
    const double grainTerm = std::pow(Dstar, settings.ConcFormDstar);

    forEachColumn(cellsAndEndRows(model.grid), [&](int i, int j) {
        // kTiny keeps the divisor of excess / critical from being zero when the level-bed value is
        // zero.
        const double critical = (criticalShearOf(settings, d) + kTiny) * slopeFactorAt(model, i, j);
        const double excess = model.flow.bedshear(i, j) - critical;
        model.sediment.conc[size](i, j, kEquilibrium) =
            excess > kLeastExcess
                ? settings.ConcFormCoeff * d * std::pow(excess / critical, settings.ConcFormTstar) /
                      (grainTerm * model.geometry.blevel(i, j))
                : 0.0;
    });
}

/// The sediment that a column carries for each unit of concentration in its bed cell, m2/s.
struct Carriage {
    double column = 0.0;  ///< a logarithmic velocity profile times a Rouse profile, over the depth
    double bedCell = 0.0; ///< the bed cell alone, at the velocity of the top of the suspension
};

// Sums velocity times relative concentration over the cells, each taken at its centre. The shear
// velocity must not be zero, since the Rouse number divides by it; concEngelund returns before
// this call when there is no shear.
Carriage carriageOf(const Model& model, const GrainInFlow& grain, Column column)
{
    const Field3& halfHeight = model.geometry.m_dist_z;
    const double uStar = grain.shearVelocity();
    // A larger manning means a smoother bed here: 50 gives 0.52^6, about 0.02 m. The logarithm
    // turns negative below a thirtieth of that height, where velocityAt returns zero instead.
    const double roughness = std::pow(26.0 / grain.manning, 6.0);
    const auto velocityAt = [&](double z) {
        return std::max(uStar / Xkappa * std::log(30.0 * z / roughness), 0.0);
    };
    const RouseProfile profile{grain.fallVelocity / (Xkappa * uStar), grain.depth,
                               model.geometry.blevel(column)};
    // Above the largest Rouse number the sum stops at the bed cell, so no suspension is counted.
    const int top = profile.rouseNumber > kLargestRouseNumber ? kBedCell : model.grid.znumber;

    double carried = 0.0;
    double z = 0.0;
    for (int k = kBedCell; k <= top; ++k) {
        z += halfHeight(column, k);
        carried += 2.0 * halfHeight(column, k) * (k == kBedCell ? 1.0 : profile.at(z)) * velocityAt(z);
        z += halfHeight(column, k);
    }
    // After the loop z is the top of the last cell summed, not its centre.
    return {carried, 2.0 * halfHeight(column, kBedCell) * velocityAt(z)};
}

/// The volume fraction in the bed cell at which the column carries what the formula yields.
double concentrationFor(double transport, Transport unit, const GrainInFlow& grain, Carriage carriage)
{
    // Parts per million are by weight of the water discharge, so dividing by the relative density
    // gives a volume.
    if (unit == Transport::PartsPerMillion)
        return 1e-6 * transport * grain.velocity() * grain.depth / (grain.density * carriage.column);
    if (unit == Transport::BedCellLoad && carriage.bedCell <= kTiny)
        fail(Exit::Refused, "Einsteins formula not valid for this situation");
    const double carried = unit == Transport::Load ? carriage.column : carriage.bedCell;
    // For example, 2.65 kg/(s m) at relative density 2.65 and 0.1 m2/s carried gives 0.01.
    return transport / (kWaterDensity * grain.density * carried);
}

GrainInFlow grainAt(const Model& model, int size, int i, int j)
{
    const Settings& settings = model.settings;
    return {.diameter = settings.gsize[size],
            .fallVelocity = settings.fallvelo[size],
            .density = settings.density,
            .shear = model.flow.bedshear(i, j),
            .criticalShear = criticalShearOf(settings, settings.gsize[size]) * slopeFactorAt(model, i, j),
            .depth = waterDepth(model.grid, model.geometry, i, j),
            .manning = model.sections.ManArray(0)};
}

// Serves every formula of the table, not one alone. The concentration is zeroed first, so that
// each early return leaves zero rather than the value of an earlier call.
void concEngelund(Model& model, int size, const TransportFormula& formula)
{
    constexpr double kAbsurdConcentration = 2.65;
    logOverColumns(cellsAndEndRows(model.grid), [&](std::string& remarks, int i, int j) {
        double& concentration = model.sediment.conc[size](i, j, kEquilibrium);
        concentration = 0.0;
        const GrainInFlow grain = grainAt(model, size, i, j);
        // A formula without a threshold still needs a shear above zero.
        if (grain.shear <= (formula.hasThreshold ? grain.criticalShear : 0.0))
            return;
        const Carriage carriage = carriageOf(model, grain, {i, j});
        if (carriage.column <= kSmall)
            return;

        const double transport = formula.transport(grain, remarks);
        concentration = concentrationFor(transport, formula.unit, grain, carriage);
        // The remark only goes to the log; the concentration is kept as computed.
        if (formula.letter == 'E' && concentration > kAbsurdConcentration)
            appendFormat(remarks,
                         "Error Engelund conc(%d,%d,0,%d) = %e\n  engelund,konc,eqshear = %e %e %e\n"
                         "  velocity,slope,partfroude = %e %e %e\n",
                         i, j, size, concentration, transport, carriage.column, grain.criticalShear,
                         grain.velocity(), grain.slope(), grain.shields());
    });
}

} // namespace

void bedslope_corr(Model& model)
{
    const Grid& grid = model.grid;
    Field2& factor = model.sediment.bedslope_correction;
    forEachColumn(grid.cells(), [&](int i, int j) {
        const Vector3 normal = model.geometry.m_vec_z(i, j, 1);
        const Vector3 velocity{model.flow.xvel(i, j, kBedCell), model.flow.yvel(i, j, kBedCell), 0.0};
        // The tangent of the bed slope along the flow, positive downhill. The small terms keep
        // still water from dividing by zero; the fall is then zero and the factor practically 1.
        const double fall = dot(normal, velocity) / ((normal.z + kSmall) * (length(velocity) + kSmall));
        const double cosine = std::sqrt(1.0 / (1.0 + square(fall)));
        // A downhill fall of 0.75 gives 0.8, an equal climb 1.25.
        factor(i, j) = fall > kTiny ? cosine : 1.0 / (cosine + kSmall);
    });
    // The inflow and outflow rows get concentrations too, so they borrow the factor of the row
    // next to them.
    for (int j = 2; j <= grid.ynumber; ++j) {
        factor(1, j) = factor(2, j);
        factor(grid.xnumber + 1, j) = factor(grid.xnumber, j);
    }
}

double criticalShearOf(const Settings& settings, double diameter)
{
    // The density is relative to water: 0.001 m, 2.65 and a coefficient of 0.047 give about 0.76
    // N/m2.
    return diameter * (settings.density - 1.0) * settings.shieldscoeff * kWaterDensity * kGravity;
}

void announceFormula(const Settings& settings)
{
    if (settings.SedimentFormula == kVanRijn)
        logText("Using van Rijn's method with parameters: %f %f %f\n", settings.ConcFormCoeff,
                settings.ConcFormTstar, settings.ConcFormDstar);
    else if (const TransportFormula* formula = findTransportFormula(settings.SedimentFormula))
        appendToLog(formula->announcement);
    else
        fail(Exit::Refused, "Error in bed concentration calling - suspinit\n");
}

// A letter without a formula leaves conc untouched and raises no error here; announceFormula is
// what ends the program on one.
void computeBedConcentrations(Model& model)
{
    const char letter = model.settings.SedimentFormula;
    for (int size = 1; size <= model.settings.lnumber; ++size) {
        if (letter == kVanRijn)
            concRijn(model, size);
        else if (const TransportFormula* formula = findTransportFormula(letter))
            concEngelund(model, size, *formula);
    }
}

} // namespace juvor
