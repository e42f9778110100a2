/*
 * Moves a particle through the flow field in explicit time steps. Release puts it at a node,
 * startFromHere fixes the restart place and the length of the step, and each advance then shifts
 * the position, looks up the cell it has come to and goes back to the restart place if the journey
 * is over. startFromHere has to come before the first advance, because the step is zero until then
 * and there is no place to return to.
 */
#include "ui/graphics/particle.h"

#include "core/base/loops.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

constexpr double kShortestStep = 0.01; // s
constexpr double kLongestStep = 100.0; // s
constexpr double kStillWater = 1e-10;  // m/s
constexpr double kFarthestCell = 1e6;  // m

Vector3 cellCentre(const Grid& grid, Cell cell)
{
    // The mean of the eight corner nodes, which lie at the cell's own indices and one below, so
    // the indices must be those of a real cell.
    Vector3 sum;
    for (const int i : {cell.i - 1, cell.i})
        for (const int j : {cell.j - 1, cell.j})
            sum = sum + grid.node({i, j}, cell.k - 1) + grid.node({i, j}, cell.k);
    return sum / 8.0;
}

/// The finer the grid, the smaller the share of a cell that one step crosses.
double timeStep(const Model& model, Cell cell)
{
    // On a 55 by 55 grid the share is 30 / (55 + 5) = 0.5. With a cell 10 m long and components of
    // 0.5 m/s each, the step becomes 0.5 * 10 / 1 = 5 s. Still water would give an enormous step,
    // which the clamp cuts to 100 s.
    const double cellsPerStep = 30.0 / (std::sqrt(double(model.grid.xnumber) * model.grid.ynumber) + 5.0);
    const double cellLength = std::sqrt(model.geometry.m_armap(cell.i, cell.j));
    const double velocity = std::abs(model.flow.xvel(cell)) + std::abs(model.flow.yvel(cell)) + kStillWater;
    return std::clamp(cellsPerStep * cellLength / velocity, kShortestStep, kLongestStep);
}

bool isAtBank(const Grid& grid, Cell cell)
{
    return cell.j == 2 || cell.j == grid.ynumber;
}

bool opensToAddedBlock(const Model& model, Cell cell)
{
    return (cell.j == 2 && model.blocks.Pj1MultiBlock(cell.i).i != 0) ||
           (cell.j == model.grid.ynumber && model.blocks.Pj2MultiBlock(cell.i).i != 0);
}

/// The cells that a step from this one may end in.
Box reachFrom(const Model& model, Cell cell)
{
    const auto around = [](int index) { return Range{index - 2, index + 3}; };
    const Box cells = model.grid.cells();
    const Box near = Box{around(cell.i), around(cell.j), around(cell.k)}.within(cells);
    // Where an added block joins the bank, the next cell may have quite different i and j, so the
    // whole plan is searched and only the layers stay limited.
    return opensToAddedBlock(model, cell) ? Box{cells.i, cells.j, near.k} : near;
}

Cell nearestCell(const Model& model, Vector3 position, Cell former)
{
    // The former cell is kept if no centre is closer than the limit. At equal distances the first
    // cell visited wins.
    Cell nearest = former;
    double shortest = kFarthestCell;
    forEachCellInOrder(reachFrom(model, former), [&](int i, int j, int k) {
        const double distance = length(cellCentre(model.grid, {i, j, k}) - position);
        if (distance < shortest) {
            shortest = distance;
            nearest = {i, j, k};
        }
    });
    return nearest;
}

bool endsJourney(const Model& model, Vector3 position, Cell cell)
{
    const Grid& grid = model.grid;
    const bool atEnd = cell.i == 2 || cell.i == grid.xnumber;
    const bool atJoint = cell.i == model.settings.MBSkjot[1] || cell.i == model.settings.MBSkjot[2];
    const bool stranded = isAtBank(grid, cell) && !opensToAddedBlock(model, cell);
    return atEnd || atJoint || stranded || position.z < grid.zval(cell.i, cell.j, 1);
}

} // namespace

void Particle::release(const Grid& grid, Column node)
{
    const auto [i, j] = node;
    const int top = grid.znumber;
    // Node index 1 has no cell of its own, so a particle at node (1, 5) belongs to cell (2, 5).
    // The cell must be set before the position, whose height is taken from its centre.
    place_.cell = {std::max(i, 2), std::max(j, 2), top};
    place_.position = {grid.Xc(i, j, top), grid.Yc(i, j, top), cellCentre(grid, place_.cell).z};
}

void Particle::startFromHere(const Model& model)
{
    // The step stays as it is until the next call, whatever cells the particle passes through.
    dt_ = timeStep(model, place_.cell);
    placeorig_ = place_;
}

void Particle::advance(const Model& model, const ParticleSettings& settings)
{
    auto& [position, cell] = place_;
    Vector3 velocity = model.flow.velocity(cell.i, cell.j, cell.k);
    // Turbulence holds the particle up: the diffusivity is taken off as if it were a velocity.
    velocity.z -= std::max(0.0, settings.ParFallVel - model.flow.diff(cell));

    // The velocity is that of the cell at the start of the step; the cell is updated only after
    // the move, as the search needs both the new position and the former cell.
    position = position + dt_ * settings.speed * velocity;
    cell = nearestCell(model, position, cell);
    if (endsJourney(model, position, cell))
        place_ = placeorig_;
}

} // namespace juvor
