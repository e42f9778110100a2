#include "sediment/bed_cell_rules.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/wavefront.h"
#include "sediment/bed_exchange.h"
#include "sediment/concentrations.h"
#include "sediment/mass_balance.h"
#include "sediment/options.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace juvor {
namespace {

constexpr int k = kBedCell;
constexpr double kNoCeiling = std::numeric_limits<double>::infinity();
constexpr int kMostSweeps = 1000; ///< of the cap of "No erosion"

/// Calls visit(i, j) for the active columns, with the result of the plain loops where a visit reads the four
/// neighbours. Links run across the path of a wavefront, so several blocks are left to one thread.
template <typename Visit>
void sweepActiveColumns(const Model& model, const Visit& visit)
{
    const Box cells = model.grid.cells();
    const int teamSize = model.settings.MBNo > 0 ? 1 : teamSizeFor(cells.size());
    Wavefront wavefront;
    inTeam(teamSize, [&](TeamMember member) {
        wavefront.sweep(member, cells, true, [&](int i, Range rows) {
            for (int j = rows.first; j <= rows.last; ++j)
                if (isActive(model.walls, i, j))
                    visit(i, j);
        });
    });
}

/// The water by which the inflow of a bed cell is divided, m3/s.
double mixingWater(const Model& model, int size, Cell c)
{
    const DiscreteEquation& eq = model.equation;
    if (model.settings.MBNo == 0)
        return eq.an(c) + eq.as(c) + eq.aw(c) + eq.ae(c) + model.sediment.at[size](c);

    // The inflow has no terms from two cells away. Were they in the divisor, each cell would outdo the last.
    const double far = model.sediment.secondOrder ? eq.ann(c) + eq.ass(c) + eq.aww(c) + eq.aee(c) : 0.0;
    return model.sediment.ap[size](c) - far;
}

/// No more than the concentration at which the bed cell passes on just what it receives, nor than `ceiling`.
/// A bed cell that is lowered brings less to its neighbours, some of which had been lowered already, so the
/// sweeps go on until none lowers a cell. The values only fall, each sweep by a small part of what the one
/// before took. False if they were still falling after the last sweep.
bool forbidErosion(Model& model, int size, double ceiling)
{
    Field3& conc = model.sediment.conc[size];
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        std::atomic<bool> lowered = false;
        sweepActiveColumns(model, [&](int i, int j) {
            const BedExchange exchange = bedExchange(model, size, i, j);
            const double bound =
                exchange.OUT != 0.0 ? std::min(exchange.IN / exchange.OUT, ceiling) : ceiling;
            if (bound < conc(i, j, k)) {
                conc(i, j, k) = bound;
                lowered.store(true, std::memory_order_relaxed);
            }
        });
        if (!lowered)
            return true;
    }
    return false;
}

double sideMaximumOf(const Grid& grid, const Field3& conc)
{
    double largest = 0.0;
    for (int i = 2; i <= grid.xnumber; ++i)
        largest = std::max({largest, conc(i, 1, k), conc(i, grid.ynumber + 1, k)});
    for (int j = 2; j <= grid.ynumber; ++j)
        largest = std::max({largest, conc(1, j, k), conc(grid.xnumber + 1, j, k)});
    return largest;
}

/// The equilibrium concentration, or the weighted mean of what reaches the cell if that is more.
void applyBaseRule(Model& model, int size)
{
    Field3& conc = model.sediment.conc[size];
    sweepActiveColumns(model, [&](int i, int j) {
        const double equilibrium = equilibriumAt(model.sediment, size, i, j);
        const double water = mixingWater(model, size, {i, j, k});
        conc(i, j, k) =
            water == 0.0 ? equilibrium : std::max(equilibrium, bedCellInflow(model, size, i, j) / water);
    });
}

} // namespace

BedCellRules::BedCellRules(const Model& model)
{
    for (int size = 1; size <= model.settings.lnumber; ++size)
        sideMaximum_[size] = sideMaximumOf(model.grid, model.sediment.conc[size]);

    // All columns are divided alike, so the first stands for them.
    const auto halfHeight = [&](int level) { return model.geometry.m_dist_z(2, 2, level); };
    const double spacingAbove = halfHeight(k + 1) + halfHeight(k + 2);
    weightAbove_ = (halfHeight(k) + 2.0 * halfHeight(k + 1) + halfHeight(k + 2)) / spacingAbove;
    weightTwoAbove_ = -(halfHeight(k) + halfHeight(k + 1)) / spacingAbove;
}

double BedCellRules::extrapolated(const Field3& conc, int i, int j, double relaxation) const
{
    const double onLine = weightAbove_ * conc(i, j, k + 1) + weightTwoAbove_ * conc(i, j, k + 2);
    return std::max(relaxation * onLine + (1.0 - relaxation) * conc(i, j, k), conc(i, j, k + 1));
}

void BedCellRules::apply(Model& model, int size)
{
    const BedOptions options = bedOptionsInForce(model.settings);
    const double relaxation = model.settings.relax_morph;
    Field3& conc = model.sediment.conc[size];
    const auto setBedCells = [&](const auto& rule) {
        forEachColumn(model.grid.cells(), [&](int i, int j) { conc(i, j, k) = rule(i, j); });
    };

    applyBaseRule(model, size);
    if (options.combinedRule) {
        setBedCells([&](int i, int j) {
            return std::max(extrapolated(conc, i, j, relaxation), equilibriumAt(model.sediment, size, i, j));
        });
    } else {
        if (options.gradient == BedGradient::Extrapolated)
            setBedCells([&](int i, int j) { return extrapolated(conc, i, j, relaxation); });
        if (options.gradient == BedGradient::Zero)
            setBedCells([&](int i, int j) { return std::max(conc(i, j, k), conc(i, j, k + 1)); });
    }
    const bool isLimited = options.combinedRule || options.underInflowValue;
    if (options.noErosion && !options.combinedRule &&
        !forbidErosion(model, size, isLimited ? sideMaximum_[size] : kNoCeiling) && !hasWarned_[size]) {
        hasWarned_[size] = true;
        logText("Warning, No erosion: the bed cells of size %d were still being lowered after %d sweeps, and "
                "give off %g kg/s\n",
                size, kMostSweeps, massBalance(model, size).erosion);
    }
    setBedCells([&](int i, int j) {
        return clipped(isLimited ? std::min(conc(i, j, k), sideMaximum_[size]) : conc(i, j, k));
    });
}

} // namespace juvor
