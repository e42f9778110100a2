#include "sediment/reservoir_filling.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "sediment/bed_change_steps.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace juvor {
namespace {

/// The bed change that fills each column, m.
Field2 roomForDeposit(const Model& model)
{
    Field2 room(model.sediment.BedMove.extents());
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        room(i, j) = waterDepth(model.grid, model.geometry, i, j) - model.settings.FillCriteria;
    });
    return room;
}

/// The volume of the columns that rise, m3.
double settledVolume(const Model& model)
{
    double volume = 0.0;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        volume += std::max(model.sediment.BedMove(i, j), 0.0) * model.geometry.m_armap(i, j);
    });
    return volume;
}

struct DepthReached {
    double factor = 0.0; ///< on BedMove
    Column column;
    double move = 0.0; ///< the column's bed change at that factor, m
};

/// The column that a longer step would scour down by its water depth first, if any falls.
std::optional<DepthReached> firstToFallByItsDepth(const Model& model)
{
    std::optional<DepthReached> first;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        const double move = model.sediment.BedMove(i, j);
        if (!isActive(model.walls, i, j) || move >= 0.0)
            return;
        const double depth = waterDepth(model.grid, model.geometry, i, j);
        if (const double factor = depth / -move; !first || factor < first->factor)
            first = DepthReached{factor, {i, j}, -depth};
    });
    return first;
}

std::array<Column, 4> columnsAround(Column c)
{
    return {{{c.i + 1, c.j}, {c.i, c.j + 1}, {c.i - 1, c.j}, {c.i, c.j - 1}}};
}

bool isInner(const Grid& grid, Column c)
{
    return grid.cells().contains({c.i, c.j, kBedCell});
}

void levelFirstRow(Model& model)
{
    constexpr int i = 2;
    const Field2& area = model.geometry.m_armap;
    Field2& BedMove = model.sediment.BedMove;
    double volume = 0.0;
    double rowArea = 0.0;
    for (int j = 2; j <= model.grid.ynumber; ++j) {
        volume += area(i, j) * BedMove(i, j);
        rowArea += area(i, j);
    }
    for (int j = 2; j <= model.grid.ynumber; ++j)
        if (isActive(model.walls, i, j))
            BedMove(i, j) = volume / rowArea;
}

bool canTakeDeposit(const Model& model, Column c)
{
    return isInner(model.grid, c) && isActive(model.walls, c.i, c.j);
}

/// Where no water leaves the bed cell, what the column cannot hold goes in equal volumes to the neighbours
/// that have room left, or, where none has, to all of them, which pass it on. False where the column has no
/// neighbour to give it to.
bool shareWithNeighbours(Model& model, const Field2& room, Column from, double excess)
{
    const Field2& area = model.geometry.m_armap;
    Field2& BedMove = model.sediment.BedMove;
    const std::array around = columnsAround(from);
    const auto hasRoom = [&](Column c) { return canTakeDeposit(model, c) && BedMove(c) < room(c); };
    const bool anyRoom = std::ranges::any_of(around, hasRoom);
    const auto takes = [&](Column c) { return anyRoom ? hasRoom(c) : canTakeDeposit(model, c); };
    const auto takers = std::ranges::count_if(around, takes);
    if (takers == 0)
        return false;

    const double volume = excess * area(from) / static_cast<double>(takers);
    for (const Column to : around)
        if (takes(to))
            BedMove(to) += volume / area(to);
    return true;
}

/// Passes what a full column cannot hold on with the water that leaves its bed cell, and adds what goes over
/// the edge of the grid to overEdge, m3. False where the column keeps it, having no neighbour to give it to.
bool carryAway(Model& model, const Field2& room, Column from, double& overEdge)
{
    const auto [i, j] = from;
    const Flow& flow = model.flow;
    const Field2& area = model.geometry.m_armap;
    Field2& BedMove = model.sediment.BedMove;
    const double excess = BedMove(from) - room(from);
    const std::array leaving{
        std::max(flow.flow1(i, j, kBedCell), 0.0), std::max(flow.flow2(i, j, kBedCell), 0.0),
        std::max(-flow.flow1(i - 1, j, kBedCell), 0.0), std::max(-flow.flow2(i, j - 1, kBedCell), 0.0)};
    const double leavingSum = leaving[0] + leaving[1] + leaving[2] + leaving[3];
    if (leavingSum <= kTiny) {
        if (!shareWithNeighbours(model, room, from, excess))
            return false;
        BedMove(from) = room(from);
        return true;
    }

    BedMove(from) = room(from);
    const double total = leavingSum + kTiny;
    const std::array around = columnsAround(from);
    for (std::size_t side = 0; side < around.size(); ++side) {
        if (const Column to = around[side]; isInner(model.grid, to))
            BedMove(to) += excess * area(from) * leaving[side] / total / (area(to) + 1e-10);
        else
            overEdge += excess * area(from) * leaving[side] / total;
    }
    return true;
}

/// Gives each inner neighbour a share of the excess. With `mostGiven`, m, all of them together take no more
/// than that of the column, which goes down by what they take and up by what it takes itself.
void spreadAround(Model& model, Column from, double excess, Field2* mostGiven)
{
    const Field2& area = model.geometry.m_armap;
    const std::array around = columnsAround(from);
    const auto takers =
        double(std::ranges::count_if(around, [&](Column to) { return isInner(model.grid, to); }));
    double share = 0.5 * model.settings.ADSmearLim * 0.25 * excess;
    if (mostGiven && takers > 0.0) {
        share = std::min(share, std::max((*mostGiven)(from), 0.0) / takers);
        (*mostGiven)(from) -= share * takers;
    }
    for (const Column to : around)
        if (isInner(model.grid, to)) {
            model.sediment.BedMove(from) -= share;
            model.sediment.BedMove(to) += share * area(from) / area(to);
            if (mostGiven)
                (*mostGiven)(to) += share * area(from) / area(to);
        }
}

/// Without `mostGiven`, a column gives whatever the smoothing asks.
void smoothWithin(Model& model, Field2* mostGiven)
{
    const Grid& grid = model.grid;
    const Field2 room = roomForDeposit(model);
    bool moved = true;
    const auto smooth = [&](int i, int j) {
        if (const double excess = model.sediment.BedMove(i, j) - room(i, j); excess > 0.0) {
            spreadAround(model, {i, j}, excess, mostGiven);
            moved = true;
        }
    };

    for (int pass = 0; pass < model.settings.ADSmearNo && moved; ++pass) {
        moved = false;
        for (int i = 2; i <= grid.xnumber; ++i) {
            for (int j = 2; j <= grid.ynumber; ++j)
                if (isActive(model.walls, i, j))
                    smooth(i, j);
            for (int j = grid.ynumber; j >= 2; --j)
                smooth(i, j);
        }
    }
}

/// Where no pass of F 28 carries on what a column cannot hold, only its levelling and smoothing spread a
/// deposit that rises beyond the water. If `factor` would leave a column risen by more than its water depth
/// once they are done, the largest factor that does not; the step as it is rises far less.
std::optional<DepthReached> firstToRiseByItsDepth(Model& model, double factor)
{
    constexpr int kHalvings = 50;
    const Field2 rates = model.sediment.BedMove;
    const auto overflowing = [&](double trial) {
        Field2& BedMove = model.sediment.BedMove;
        BedMove = rates;
        forEachColumn(model.grid.cells(), [&](int i, int j) { BedMove(i, j) *= trial; });
        if (model.settings.ADFlag == 1)
            levelFirstRow(model);
        smoothDeposit(model);
        std::optional<Column> first;
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            if (!first && isActive(model.walls, i, j) &&
                BedMove(i, j) > waterDepth(model.grid, model.geometry, i, j))
                first = Column{i, j};
        });
        return first;
    };

    std::optional<DepthReached> limit;
    if (std::optional<Column> column = overflowing(factor)) {
        double safe = 1.0;
        double unsafe = factor;
        for (int halving = 0; halving < kHalvings; ++halving) {
            const double trial = std::sqrt(safe * unsafe);
            if (const std::optional<Column> over = overflowing(trial))
                unsafe = trial, column = over;
            else
                safe = trial;
        }
        limit = DepthReached{safe, *column, waterDepth(model.grid, model.geometry, column->i, column->j)};
    }
    model.sediment.BedMove = rates;
    return limit;
}

} // namespace

void accelerateFilling(Model& model)
{
    const double wanted = model.settings.FillPart * waterVolume(model);
    const double settled = settledVolume(model);
    if (settled <= 1e-30 || settled >= wanted)
        return;

    double factor = wanted / settled;
    std::optional<DepthReached> limit = firstToFallByItsDepth(model);
    if (limit && limit->factor >= factor)
        limit.reset();
    if (model.settings.ADConvNo == 0)
        if (std::optional<DepthReached> rise = firstToRiseByItsDepth(model, limit ? limit->factor : factor))
            limit = rise;
    if (limit) {
        factor = limit->factor;
        logText("The factor of F 23 is held at %e, at which column (%d,%d) %s by its water depth, %f m\n",
                factor, limit->column.i, limit->column.j, limit->move < 0.0 ? "falls" : "rises",
                std::abs(limit->move));
    }
    forEachColumn(model.grid.cells(), [&](int i, int j) { model.sediment.BedMove(i, j) *= factor; });
    model.sediment.stime *= factor;
    logText("BedMove and times have been scaled with factor %e,\n"
            "due to accelleration procedure on F 23 data set\n",
            factor);
}

void redistributeDeposit(Model& model)
{
    if (model.settings.ADFlag == 1)
        levelFirstRow(model);

    const Field2 room = roomForDeposit(model);
    double overEdge = 0.0; // m3
    bool moved = true;
    for (int pass = 0; pass < model.settings.ADConvNo && moved; ++pass) {
        moved = false;
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            if (model.sediment.BedMove(i, j) > room(i, j) && carryAway(model, room, {i, j}, overEdge))
                moved = true;
        });
    }
    model.sediment.depositOverEdge += overEdge;
    logText("Deposit passed over the edge of the grid: %e m3 in this step, %e m3 in all steps\n", overEdge,
            model.sediment.depositOverEdge);
}

void smoothDeposit(Model& model)
{
    smoothWithin(model, nullptr);
}

void smoothDeposit(Model& model, Field2& mostGiven)
{
    smoothWithin(model, &mostGiven);
}

} // namespace juvor
