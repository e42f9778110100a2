/*
 * Takes the pressure force on every cell off the source of one momentum equation, as face areas
 * times the pressure differences across the cell. The single-cell overload in the header repeats
 * this arithmetic, so a change to one belongs in both.
 */
#include "flow/pressure_gradient.h"

#include "core/base/fatal_error.h"
#include "core/base/loops.h"

namespace juvor {

void pressure_source(const Model& model, DiscreteEquation& eq)
{
    if (eq.Equation < kEquationU || eq.Equation > kEquationW)
        fail(Exit::Refused, "Error for pressure gradient calculation");
    const Geometry& g = model.geometry;
    const Box cells = model.grid.cells();
    const int component = eq.Equation - kEquationU;
    const bool singleBlock = model.settings.MBNo == 0;

    // The lower faces of an added block's first cells belong to its host, so several blocks use the upper
    // ones.
    const auto area = [&](Axis axis, Cell c) {
        const double upper = axis.areaVector(g, c)[component];
        // Areas of 2 below and 4 above give 3 in a single block, but 4 with several.
        return singleBlock ? 0.5 * (axis.areaVector(g, axis.shifted(c, -1))[component] + upper) : upper;
    };
    forEachCell(cells, [&](int i, int j, int k) {
        const Cell c{i, j, k};
        const Vector3 dP = pressureDifferences(model, model.flow.Pres, cells, c);
        // Here w takes only the difference along k, times one area per column, so slanted i and j
        // faces add nothing.
        if (singleBlock && eq.Equation == kEquationW)
            eq.source(c) -= g.m_armap(i, j) * dP.z;
        else
            eq.source(c) -= area(kAxisI, c) * dP.x + area(kAxisJ, c) * dP.y + area(kAxisK, c) * dP.z;
    });
}

} // namespace juvor
