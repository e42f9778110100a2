/*
 * Accounts for the sediment of each size, from the fluxes through the edges of the grid and the
 * exchange with the bed. Columns are summed as volumes and turned into mass when the partial sums
 * are merged; the reference for the defect follows from the finished sums. A second, independent
 * check works on the discrete equation cell by cell and uses the balance only as a scale. The
 * first check therefore shows whether the run as a whole closes, the second where the iteration
 * has not converged.
 */
#include "sediment/mass_balance.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "sediment/bed_exchange.h"
#include "sediment/couplings.h"
#include "sediment/joint_inflow.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

/// kg/m3
double grainDensity(const Settings& settings)
{
    return settings.density * kWaterDensity;
}

/// The sediment that the water carries through the faces between two columns, m3/s.
double carriedBetween(const Grid& grid, const Field3& flux, const Field3& conc, Column lower, Column upper)
{
    // The concentration is taken from the column the water comes from: a flux of -500 with 0.002
    // in the upper column adds -1 to the sum, whatever the lower column holds.
    double sum = 0.0;
    for (int k = kBedCell; k <= grid.znumber; ++k)
        sum += flux(lower, k) * conc(flux(lower, k) > 0.0 ? lower : upper, k);
    return sum / kWaterDensity;
}

/// Adds what crosses the boundaries of the grid at a column, m3/s. A linked bank is no boundary.
void addColumn(MassBalance& sum, const Model& model, int size, int i, int j)
{
    const Grid& grid = model.grid;
    const Blocks& blocks = model.blocks;
    const Flow& flow = model.flow;
    const Field3& conc = model.sediment.conc[size];

    if (i == 2)
        sum.I1 += carriedBetween(grid, flow.flow1, conc, {i - 1, j}, {i, j});
    if (i == grid.xnumber)
        sum.I2 += carriedBetween(grid, flow.flow1, conc, {i, j}, {i + 1, j});
    if (j == 2 && blocks.Pj1MultiBlock(i).i == 0)
        sum.J1 += carriedBetween(grid, flow.flow2, conc, {i, j - 1}, {i, j});
    if (j == grid.ynumber && blocks.Pj2MultiBlock(i).i == 0)
        sum.J2 += carriedBetween(grid, flow.flow2, conc, {i, j}, {i, j + 1});
    // Only outflow is counted in I2 at a joint. Inflow carries the concentration of the data set,
    // not that of the cell beyond, so it is kept apart in throughJoints.
    if (endsAtJoint(blocks, i, j))
        for (int k = kBedCell; k <= grid.znumber; ++k) {
            sum.I2 += std::max(flow.flow1(i, j, k), 0.0) / kWaterDensity * conc(i, j, k);
            sum.throughJoints += jointLoad(model, size, {i, j, k});
        }
    if (isActive(model.walls, i, j)) {
        const double net = bedExchange(model, size, i, j).net;
        // Deposition is net and falls below zero where the bed erodes: a net of -0.2 lowers it by
        // 0.2 and raises erosion by 0.2.
        sum.deposition += net;
        sum.erosion += std::max(-net, 0.0);
    }
}

/// What a cell receives less what its neighbours take from it, m3/s.
double continuityDefect(const Model& model, int size, int i, int j, int k)
{
    const DiscreteEquation& eq = model.equation;
    const Field3& c = model.sediment.conc[size];
    const Field3& at = model.sediment.at[size];
    const Field3& ab = model.sediment.ab[size];
    const double received = eq.an(i, j, k) * c(i, j + 1, k) + eq.as(i, j, k) * c(i, j - 1, k) +
                            eq.aw(i, j, k) * c(i + 1, j, k) + eq.ae(i, j, k) * c(i - 1, j, k) +
                            at(i, j, k) * c(i, j, k + 1) + ab(i, j, k) * c(i, j, k - 1);
    // These are the neighbours' own coefficients for this cell, so each index is shifted: the cell
    // at j - 1 takes this concentration up with its an.
    const double uptake = eq.an(i, j - 1, k) + eq.as(i, j + 1, k) + eq.ae(i + 1, j, k) + eq.aw(i - 1, j, k) +
                          ab(i, j, k + 1) + at(i, j, k - 1);
    return received - uptake * c(i, j, k);
}

} // namespace

double MassBalance::entering() const
{
    // I2 and J2 are positive outwards, so they bring sediment in only when negative.
    return std::max(I1, 0.0) + std::max(-I2, 0.0) + std::max(-J2, 0.0) + std::max(J1, 0.0) + throughJoints;
}

double MassBalance::defect() const
{
    // With I1 = 10, I2 = 12, deposition = -3 and the rest zero, the measure is 10 + 3 = 13 and the
    // defect 1 / 13, about 0.08. kTiny keeps an empty balance from dividing by zero.
    return std::abs(I1 - I2 - J2 + J1 + throughJoints - deposition) / (measure + kTiny);
}

MassBalance massBalance(const Model& model, int size)
{
    const double kgPerVolume = grainDensity(model.settings);
    MassBalance balance = reduceOverColumns<MassBalance>(
        model.grid.cells(),
        [&](MassBalance& volumes, int i, int j) { addColumn(volumes, model, size, i, j); },
        [&](MassBalance& total, const MassBalance& volumes) {
            // Only the partial sum is scaled, since total is already in kg/s.
            total.I1 += kgPerVolume * volumes.I1;
            total.I2 += kgPerVolume * volumes.I2;
            total.J1 += kgPerVolume * volumes.J1;
            total.J2 += kgPerVolume * volumes.J2;
            total.throughJoints += kgPerVolume * volumes.throughJoints;
            total.deposition += kgPerVolume * volumes.deposition;
            total.erosion += kgPerVolume * volumes.erosion;
        });
    // This needs the merged sums, which is why the merge leaves measure out.
    balance.measure = balance.entering() + balance.erosion;
    return balance;
}

SizeBalances massBalances(const Model& model)
{
    const int sizes = model.settings.lnumber;
    SizeBalances balances{};
    double received = 0.0;
    for (int size = 1; size <= sizes; ++size) {
        balances[size] = massBalance(model, size);
        received += balances[size].measure;
    }
    // A second loop, because received is complete only after the last size. It holds the sizes'
    // own measures, taken before any is replaced here.
    for (int size = 1; size <= sizes; ++size)
        if (balances[size].entering() <= kNoSupply)
            balances[size].measure = received;
    return balances;
}

void logMassBalance(const MassBalance& balance, int size)
{
    logText(" l=%d: Trapped: %g, Fluxes (I1,I2,J1,J2): %g, %g, %g, %g Resid: %lf\n", size, balance.deposition,
            balance.I1, balance.I2 - balance.throughJoints, balance.J1, balance.J2, balance.defect());
}

void logContinuityErrors(const Model& model, int size, const MassBalance& balance)
{
    constexpr double kCellLimit = 0.001; // m3/s
    constexpr double kGlobalLimit = 0.01;
    const Box cells = cellsAboveBed(model.grid);

    logOverColumns(cells, [&](std::string& text, int i, int j) {
        for (int k = cells.k.first; k <= cells.k.last; ++k)
            if (const double defect = continuityDefect(model, size, i, j, k); std::abs(defect) > kCellLimit)
                appendFormat(text, " Error in continuity, i,j,k,l,conc,defect = %d %d %d %d %g %g\n", i, j, k,
                             size, model.sediment.conc[size](i, j, k), defect);
    });

    // What one cell takes from another inside the box appears once as received and once as uptake,
    // and cancels. The sum is left with the exchange across the edges of the box.
    const double global = grainDensity(model.settings) * sumOverCells(cells, [&](int i, int j, int k) {
                              return continuityDefect(model, size, i, j, k);
                          });
    // With I1 = 2, J1 = 0 and deposition = 1, the warning comes above 0.03 kg/s.
    const double scale = std::abs(balance.I1) + std::abs(balance.J1) + std::abs(balance.deposition) + kTiny;
    if (std::abs(global) > kGlobalLimit * scale)
        logText("Warning, global continuity defect = %g kg/s\n", global);
}

} // namespace juvor
