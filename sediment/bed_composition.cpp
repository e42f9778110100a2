#include "sediment/bed_composition.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "sediment/bed_concentration.h"
#include "sediment/bed_exchange.h"
#include "sediment/options.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace juvor {
namespace {

/// The fractions of one column, by size from 1.
class Grading {
public:
    explicit Grading(int sizes) : sizes_(sizes) {}

    Grading(const Sediment& sediment, Column column) : sizes_(int(sediment.bedgrain.size()) - 1)
    {
        for (int size = 1; size <= sizes_; ++size)
            fractions_[size] = sediment.bedgrain[size](column);
    }

    void store(Sediment& sediment, Column column) const
    {
        for (int size = 1; size <= sizes_; ++size)
            sediment.bedgrain[size](column) = fractions_[size];
    }

    int sizes() const { return sizes_; }
    double& operator[](int size) { return fractions_[size]; }
    double operator[](int size) const { return fractions_[size]; }

    double sum() const
    {
        double total = 0.0;
        for (int size = 1; size <= sizes_; ++size)
            total += fractions_[size];
        return total;
    }

    /// An empty bed stays empty.
    void normalise()
    {
        const double total = sum();
        for (int size = 1; size <= sizes_ && total > 0.0; ++size)
            fractions_[size] /= total;
    }

    void moveTowards(const Grading& target, double weight)
    {
        for (int size = 1; size <= sizes_; ++size)
            fractions_[size] = (1.0 - weight) * fractions_[size] + weight * target[size];
    }

    bool isFull() const
    {
        constexpr double kFullWithin = 1e-4; // as a bed sample of N must add up
        return sum() >= 1.0 - kFullWithin;
    }

    void dropTraces()
    {
        constexpr double kTrace = 1e-50;
        for (int size = 1; size <= sizes_; ++size)
            if (fractions_[size] < kTrace)
                fractions_[size] = 0.0;
    }

private:
    int sizes_;
    std::array<double, kMostSizes + 1> fractions_{};
};

/// The share of a bed that is finer than a grain, by the grain's size relative to the largest movable one.
double shareFinerThan(double relativeDiameter)
{
    if (relativeDiameter < 0.354)
        return 0.0;
    return relativeDiameter >= 2.0 ? 1.0 : 1.32878 * std::log10(relativeDiameter) + 0.6;
}

Grading shieldsGrading(const Settings& settings, double shear)
{
    constexpr double kFinest = 2e-6; // m
    const double movable = std::max(shear / criticalShearOf(settings, 1.0), kFinest);
    Grading grading(settings.lnumber);
    double finer = 1.0;
    for (int size = 1; size <= settings.lnumber; ++size) {
        const double next =
            size < settings.lnumber ? shareFinerThan(settings.gsize[size + 1] / movable) : 0.0;
        grading[size] = finer - next;
        finer = next;
    }
    return grading;
}

/// What the water does to the bed of one column.
struct Supply {
    std::array<BedExchange, kMostSizes + 1> exchange{};
    std::array<double, kMostSizes + 1> equilibrium{};
    double meanDeposition = 0.0; ///< m3/s
};

Supply supplyAt(const Model& model, int i, int j)
{
    Supply supply;
    for (int size = 1; size <= model.settings.lnumber; ++size) {
        supply.exchange[size] = bedExchange(model, size, i, j);
        supply.equilibrium[size] = model.sediment.conc[size](i, j, kEquilibrium);
        supply.meanDeposition += supply.exchange[size].net;
    }
    supply.meanDeposition /= model.settings.lnumber;
    return supply;
}

/// The grading that settles in its own proportions: with the bed cells at c0 times it, every size gains the
/// same share S of its fraction, f = IN/(S + c0·OUT), and the fractions add up to one. S, the net deposition
/// of the column, is negative where it erodes; then each size erodes in its share of the bed. A size that
/// nothing brings has none. Empty where nothing arrives.
///
/// The share of the deposit at the bed's present grading would not do as a target: a size's deposit falls
/// so steeply with its fraction that the bed would swap between two gradings from pass to pass.
Grading selfDepositingGrading(const Supply& supply, int sizes)
{
    constexpr int kHalvings = 100; // the share to a 1e-30 part of the supply
    const auto uptake = [&](int size) { return supply.equilibrium[size] * supply.exchange[size].OUT; };
    const auto gradingAt = [&](double netShare) {
        Grading grading(sizes);
        for (int size = 1; size <= sizes; ++size)
            if (const double IN = supply.exchange[size].IN; IN > 0.0)
                grading[size] = IN / (netShare + uptake(size));
        return grading;
    };
    double arriving = 0.0, leastUptake = std::numeric_limits<double>::max();
    for (int size = 1; size <= sizes; ++size)
        if (const double IN = supply.exchange[size].IN; IN > 0.0) {
            arriving += IN;
            leastUptake = std::min(leastUptake, uptake(size));
        }
    if (arriving < kTiny)
        return Grading(sizes);
    // Above the least uptake's opposite, the sum of the fractions falls from infinity to below one at the
    // supply.
    double below = -leastUptake, above = arriving;
    for (int halving = 0; halving < kHalvings; ++halving) {
        const double middle = 0.5 * (below + above);
        if (middle <= below || middle >= above)
            break;
        (gradingAt(middle).sum() > 1.0 ? below : above) = middle;
    }
    Grading grading = gradingAt(above);
    grading.normalise();
    return grading;
}

/// The bed moves towards the grading of what settles on it, by the weight of the pass. Where nothing arrives
/// the grading stays. Either way it is brought to a sum of one.
void moveTowardsDepositedGrading(Grading& bed, const Supply& supply, double weight)
{
    const Grading deposit = selfDepositingGrading(supply, bed.sizes());
    if (deposit.sum() > 0.0)
        bed.moveTowards(deposit, weight);
    bed.normalise();
}

/// The fractions at which the bed cell would give off just what it receives of each size.
Grading targetGrading(const Grading& bed, const Supply& supply, Sorting sorting)
{
    const bool deposits = sorting == Sorting::WithDeposition || sorting == Sorting::WithBoth;
    const bool erodes = sorting == Sorting::WithErosion || sorting == Sorting::WithBoth;
    const double deposited = deposits ? std::max(supply.meanDeposition, 0.0) : 0.0;

    Grading target(bed.sizes());
    for (int size = 1; size <= bed.sizes(); ++size) {
        const BedExchange& exchange = supply.exchange[size];
        const double eroded = erodes ? std::max(-supply.meanDeposition * bed[size], 0.0) : 0.0;
        const double capacity = supply.equilibrium[size] * exchange.OUT + deposited + kTiny;
        target[size] = std::clamp((exchange.IN + eroded) / capacity, 0.0, 1.0);
    }
    return target;
}

/// Goes half-way to the target again and again, as long as the sum of the fractions grows. A full bed stays
/// full; one that was empty fills up to one.
Grading iteratedGrading(Grading bed, const Supply& supply, Sorting sorting, Column column, std::string& log)
{
    constexpr int kMostIterations = 1000;
    constexpr double kLeastMeanGrowth = 1e-4;
    const Grading target = targetGrading(bed, supply, sorting);
    const bool coarsestIsInert = supply.exchange[1].IN + supply.equilibrium[1] < kTiny;
    const bool wasFull = bed.isFull();

    double growth = 0.0;
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        const double before = bed.sum();
        bed.moveTowards(target, 0.5);
        bed.dropTraces();
        if (sorting == Sorting::WithBoth || bed.sum() > 1.0)
            bed.normalise();
        else if (coarsestIsInert)
            bed[1] = 1.0 - (bed.sum() - bed[1]);
        else if (wasFull)
            bed.normalise();
        growth = bed.sum() - before;
        if (growth / bed.sizes() < kLeastMeanGrowth)
            return bed;
    }
    appendFormat(log, "Non-convergence for bed composition, %d %d %e\n", column.i, column.j, growth);
    return bed;
}

bool isDue(Sorting sorting, double meanDefect)
{
    // The iterated gradings would chase concentrations that are still far from a balance.
    constexpr double kLargestDefect = 0.2;
    switch (sorting) {
    case Sorting::Direct:
    case Sorting::Relaxed:
        return true;
    case Sorting::WithDeposition:
    case Sorting::WithErosion:
    case Sorting::WithBoth:
        return meanDefect < kLargestDefect;
    default:
        return false;
    }
}

} // namespace

void gradeBedByShear(Model& model)
{
    logText("Using Shield's initialization for bed grain size distribution\n");
    logOverColumns(model.grid.cells(), [&](std::string& log, int i, int j) {
        const Grading bed =
            shieldsGrading(model.settings, kShearPerEnergy * model.flow.kinen(i, j, kBedCell));
        model.sediment.bedgrain[0](i, j) = 0.0;
        bed.store(model.sediment, {i, j});

        if (std::abs(bed.sum() - 1.0) > 0.01)
            appendFormat(log, "Error in sum fraction in BedInitDistrib, sum(%d,%d) = %lf\n", i, j, bed.sum());
        for (int size = 1; size <= bed.sizes(); ++size)
            if (bed[size] < 0.0 || bed[size] > 1.0)
                appendFormat(log, "Error in in BedInitDistrib, bedgrain(%d,%d,%d) = %lf\n", i, j, size,
                             bed[size]);
    });
}

void sortBed(Model& model, double meanDefect, double weight)
{
    const Sorting sorting = bedOptionsOf(model.settings).sorting;
    if (model.settings.lnumber < 2 || !isDue(sorting, meanDefect))
        return;

    logOverColumns(model.grid.cells(), [&](std::string& log, int i, int j) {
        const Supply supply = supplyAt(model, i, j);
        Grading bed(model.sediment, {i, j});
        if (sorting == Sorting::Direct) {
            moveTowardsDepositedGrading(bed, supply, weight);
        } else if (sorting == Sorting::Relaxed) {
            bed.dropTraces();
            bed.moveTowards(targetGrading(bed, supply, sorting), weight);
            // Each target is the fraction that suits its size alone, so together they need not add up to one.
            bed.normalise();
        } else {
            bed.dropTraces();
            bed.moveTowards(iteratedGrading(bed, supply, sorting, {i, j}, log), weight);
        }
        bed.store(model.sediment, {i, j});
    });
}

void startSettledRecord(Model& model)
{
    Sediment& sediment = model.sediment;
    if (!sediment.holdsOnlySettled.empty() &&
        int(sediment.settledInTime.size()) == model.settings.lnumber + 1)
        return;
    sediment.holdsOnlySettled = Field<int, 2>(sediment.BedMove.extents());
    sediment.settledInTime.assign(model.settings.lnumber + 1, Field2(sediment.BedMove.extents()));
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        sediment.holdsOnlySettled(i, j) = isActive(model.walls, i, j) && !Grading(sediment, {i, j}).isFull();
    });
}

void limitErosionToWhatSettled(Model& model)
{
    Sediment& sediment = model.sediment;
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        if (sediment.holdsOnlySettled(i, j) == 0)
            return;
        sediment.BedMove(i, j) = 0.0;
        for (int size = 1; size <= model.settings.lnumber; ++size) {
            double& change = sediment.bedlevchange[size](i, j);
            change = std::max(change, -sediment.settledInTime[size](i, j));
            sediment.BedMove(i, j) += change;
        }
    });
}

Field2 mostGivenInSmoothing(const Model& model)
{
    const Sediment& sediment = model.sediment;
    Field2 most(sediment.BedMove.extents());
    most.fill(std::numeric_limits<double>::infinity());
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        if (sediment.holdsOnlySettled(i, j) == 0)
            return;
        most(i, j) = sediment.BedMove(i, j);
        for (int size = 1; size <= model.settings.lnumber; ++size)
            most(i, j) += sediment.settledInTime[size](i, j);
    });
    return most;
}

void takeSmoothedDepositFromSizes(Model& model)
{
    Sediment& sediment = model.sediment;
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        if (sediment.holdsOnlySettled(i, j) == 0)
            return;
        double changes = 0.0; // m
        double held = 0.0;    // m
        for (int size = 1; size <= model.settings.lnumber; ++size) {
            changes += sediment.bedlevchange[size](i, j);
            held += sediment.settledInTime[size](i, j) + sediment.bedlevchange[size](i, j);
        }
        if (const double given = changes - sediment.BedMove(i, j); given > 0.0 && held > 0.0)
            for (int size = 1; size <= model.settings.lnumber; ++size) {
                double& change = sediment.bedlevchange[size](i, j);
                change -= given * (sediment.settledInTime[size](i, j) + change) / held;
            }
    });
}

void recordSettled(Model& model)
{
    Sediment& sediment = model.sediment;
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        for (int size = 1; size <= model.settings.lnumber; ++size)
            sediment.settledInTime[size](i, j) += sediment.bedlevchange[size](i, j);
    });
}

void mixIntoActiveLayer(Model& model)
{
    constexpr double kActiveLayer = 0.1; // m
    const BedOptions options = bedOptionsOf(model.settings);
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        if (!isActive(model.walls, i, j))
            return;
        Grading bed(model.sediment, {i, j});
        const bool wasFull = model.sediment.holdsOnlySettled(i, j) == 0;
        for (int size = 1; size <= bed.sizes(); ++size)
            bed[size] = std::max(bed[size] + model.sediment.bedlevchange[size](i, j) / kActiveLayer, kTiny);
        // A bed that was not full, as where no B gives one, holds what has settled on it, and fills up to one
        // where the grading is given or capped. Filled, it still gives off only that.
        const bool fillsUpToOne = options.startGrading == StartGrading::Given || options.capsGrading;
        if (wasFull || (fillsUpToOne && bed.sum() > 1.0))
            bed.normalise();
        for (int size = 1; size <= bed.sizes(); ++size)
            bed[size] = std::min(bed[size], 1.0);
        bed.store(model.sediment, {i, j});
    });
}

} // namespace juvor
