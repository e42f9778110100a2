#include "sediment/reservoir_filling.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "sediment/bed_change_steps.h"
#include "sediment/water_column.h"

#include <algorithm>
#include <array>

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

/// What goes over the edge of the grid, or finds no water to leave with, is lost.
void carryAway(Model& model, Column from, double excess)
{
    const auto [i, j] = from;
    const Flow& flow = model.flow;
    const Field2& area = model.geometry.m_armap;
    const std::array leaving{
        std::max(flow.flow1(i, j, kBedCell), 0.0), std::max(flow.flow2(i, j, kBedCell), 0.0),
        std::max(-flow.flow1(i - 1, j, kBedCell), 0.0), std::max(-flow.flow2(i, j - 1, kBedCell), 0.0)};
    const double total = leaving[0] + leaving[1] + leaving[2] + leaving[3] + kTiny;

    const std::array around = columnsAround(from);
    for (std::size_t side = 0; side < around.size(); ++side)
        if (const Column to = around[side]; isInner(model.grid, to))
            model.sediment.BedMove(to) += excess * area(from) * leaving[side] / total / (area(to) + 1e-10);
}

void spreadAround(Model& model, Column from, double excess)
{
    const Field2& area = model.geometry.m_armap;
    const double share = 0.5 * model.settings.ADSmearLim * 0.25 * excess;
    for (const Column to : columnsAround(from))
        if (isInner(model.grid, to)) {
            model.sediment.BedMove(from) -= share;
            model.sediment.BedMove(to) += share * area(from) / area(to);
        }
}

} // namespace

void accelerateFilling(Model& model)
{
    const double wanted = model.settings.FillPart * waterVolume(model);
    const double deposited = depositVolume(model);
    if (deposited <= 1e-30 || deposited >= wanted)
        return;

    const double factor = wanted / deposited;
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
    Field2& BedMove = model.sediment.BedMove;
    bool moved = true;
    for (int pass = 0; pass < model.settings.ADConvNo && moved; ++pass) {
        moved = false;
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            if (const double excess = BedMove(i, j) - room(i, j); excess > 0.0) {
                BedMove(i, j) = room(i, j);
                carryAway(model, {i, j}, excess);
                moved = true;
            }
        });
    }
}

void smoothDeposit(Model& model)
{
    const Grid& grid = model.grid;
    const Field2 room = roomForDeposit(model);
    bool moved = true;
    const auto smooth = [&](int i, int j) {
        if (const double excess = model.sediment.BedMove(i, j) - room(i, j); excess > 0.0) {
            spreadAround(model, {i, j}, excess);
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

} // namespace juvor
