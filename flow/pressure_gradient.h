#pragma once

#include "flow/axis.h"
#include "flow/wall_flags.h"

namespace juvor {

/// The change of a pressure field across a cell along i, j and k, as the components of a Vector3: central,
/// but one-sided beside a wall, a joint or the edge of `cells`, and none between two walls. It reaches
/// across the links between blocks.
inline Vector3 pressureDifferences(const Model& model, const Field3& p, const Box& cells, Cell c)
{
    const auto difference = [own = p(c)](bool closedBelow, double below, bool closedAbove, double above) {
        if (closedBelow && closedAbove)
            return 0.0;
        return closedBelow ? above - own : closedAbove ? own - below : 0.5 * (above - below);
    };
    const auto [i, j, k] = c;
    const Neighbours& around = model.blocks.neighbours(i, j);
    const auto walled = [&](Axis axis, int side) { return isWalled(model.walls, axis, c, side); };
    return {difference(walled(kAxisI, -1) || i == cells.i.first, p(around.e, k),
                       walled(kAxisI, 1) || i == cells.i.last || model.blocks.ISkjotMB(i) == 1,
                       p(i + 1, j, k)),
            difference(walled(kAxisJ, -1) || !cells.j.contains(around.s.j), p(around.s, k),
                       walled(kAxisJ, 1) || !cells.j.contains(around.n.j), p(around.n, k)),
            difference(walled(kAxisK, -1) || k == cells.k.first, p(i, j, k - 1),
                       walled(kAxisK, 1) || k == cells.k.last, p(i, j, k + 1))};
}

/// Adds the pressure force to the source of the momentum equation being assembled.
void pressure_source(const Model& model, DiscreteEquation& eq);

} // namespace juvor
