#pragma once

#include "flow/axis.h"
#include "flow/wall_flags.h"

namespace juvor {

/// Whether the lower and the upper face of cell c along k are closed to a pressure difference: by a wall,
/// or as the first or last layer of `cells`.
struct ClosedAlongK {
    bool below;
    bool above;
};

inline ClosedAlongK closedAlongK(const Model& model, const Box& cells, Cell c)
{
    return {isWalled(model.walls, kAxisK, c, -1) || c.k == cells.k.first,
            isWalled(model.walls, kAxisK, c, 1) || c.k == cells.k.last};
}

/// Whether the pressure of cell c takes no difference along k, as between two walls: they bear the weight of
/// its water and sediment, which the w equation then leaves out.
inline bool wallsBearTheWeight(const Model& model, Cell c)
{
    const auto [below, above] = closedAlongK(model, model.grid.cells(), c);
    return below && above;
}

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
    const auto [closedBelow, closedAbove] = closedAlongK(model, cells, c);
    return {difference(walled(kAxisI, -1) || i == cells.i.first, p(around.e, k),
                       walled(kAxisI, 1) || i == cells.i.last || model.blocks.ISkjotMB(i) == 1,
                       p(i + 1, j, k)),
            difference(walled(kAxisJ, -1) || !cells.j.contains(around.s.j), p(around.s, k),
                       walled(kAxisJ, 1) || !cells.j.contains(around.n.j), p(around.n, k)),
            difference(closedBelow, p(i, j, k - 1), closedAbove, p(i, j, k + 1))};
}

/// Adds the pressure force on cell c to the source of the momentum equation being assembled, that of u, v
/// or w.
inline void pressure_source(const Model& model, Cell c, DiscreteEquation& eq)
{
    const Geometry& g = model.geometry;
    const Box cells = model.grid.cells();
    const int component = eq.Equation - kEquationU;
    const bool singleBlock = model.settings.MBNo == 0;

    // The lower faces of an added block's first cells belong to its host, so several blocks use the upper
    // ones.
    const auto area = [&](Axis axis) {
        const double upper = axis.areaVector(g, c)[component];
        return singleBlock ? 0.5 * (axis.areaVector(g, axis.shifted(c, -1))[component] + upper) : upper;
    };
    const Vector3 dP = pressureDifferences(model, model.flow.Pres, cells, c);
    if (singleBlock && eq.Equation == kEquationW)
        eq.source(c) -= g.m_armap(c.i, c.j) * dP.z;
    else
        eq.source(c) -= area(kAxisI) * dP.x + area(kAxisJ) * dP.y + area(kAxisK) * dP.z;
}

} // namespace juvor
