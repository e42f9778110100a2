#include "sediment/bed_exchange.h"

#include "sediment/couplings.h"
#include "sediment/joint_inflow.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace juvor {
namespace {

double bedCellOutflow(const Model& model, int size, int i, int j)
{
    constexpr int k = kBedCell;
    const Blocks& blocks = model.blocks;
    const DiscreteEquation& eq = model.equation;
    const double onwards = endsAtJoint(blocks, i, j)
                               ? std::max(model.flow.flow1(i, j, k), 0.0) / kWaterDensity
                               : eq.ae(i + 1, j, k);
    return uptakeByS(blocks, i, j).in(eq, k) + uptakeByN(blocks, i, j).in(eq, k) + onwards +
           uptakeByE(blocks, i, j).in(eq, k) + model.sediment.ab[size](i, j, k + 1);
}

} // namespace

double bedCellInflow(const Model& model, int size, int i, int j)
{
    constexpr int k = kBedCell;
    const DiscreteEquation& eq = model.equation;
    const Neighbours& beside = model.blocks.neighbours(i, j);
    const Field3& c = model.sediment.conc[size];
    const double fromJoint = endsAtJoint(model.blocks, i, j) ? jointLoad(model, size, {i, j, k}) : 0.0;
    return eq.an(i, j, k) * c(beside.n, k) + eq.as(i, j, k) * c(beside.s, k) +
           eq.aw(i, j, k) * c(i + 1, j, k) + eq.ae(i, j, k) * c(beside.e, k) +
           model.sediment.at[size](i, j, k) * c(i, j, k + 1) + fromJoint;
}

BedExchange bedExchange(const Model& model, int size, int i, int j)
{
    // A difference within the rounding of its terms is none. Were it kept, such noise alone would set the
    // step of a bed that cannot erode where nothing settles, and move one column by up to the whole allowed
    // change.
    constexpr double kRounding = 64.0 * std::numeric_limits<double>::epsilon();
    const double IN = bedCellInflow(model, size, i, j);
    const double OUT = bedCellOutflow(model, size, i, j);
    const double passedOn = OUT * model.sediment.conc[size](i, j, kBedCell);
    const double net = IN - passedOn;
    return {IN, OUT, std::abs(net) <= kRounding * std::max(IN, passedOn) ? 0.0 : net};
}

} // namespace juvor
