/*
 * Accumulates the joint, storage, drag and weight terms in eq.source and eq.wap over whole ranges
 * of cells, where the overloads in the header serve one cell. Nothing is reset here, so both
 * arrays must hold valid values beforehand.
 */
#include "flow/source_terms.h"

#include "core/base/loops.h"
#include "flow/links.h"

namespace juvor {

void addJointTerms(const Settings& settings, const Flow& flow, DiscreteEquation& eq)
{
    forEachJointCell(settings, [&](int joint, Cell c) {
        eq.source(c) += flow.MBFlow(joint, eq.Equation, c.j, c.k);
        // Only a negative entry 0 reaches the centre coefficient: -3 adds 3 and +3 adds nothing,
        // so wap never shrinks here.
        eq.wap(c) += std::max(0.0, -flow.MBFlow(joint, 0, c.j, c.k));
    });
}

void addTransientTerms(const Model& model, const Field3& old, DiscreteEquation& eq)
{
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        const double massPerTime = kWaterDensity * model.geometry.volume(i, j, k) / model.settings.TimeStep;
        eq.wap(i, j, k) += massPerTime;
        eq.source(i, j, k) += massPerTime * old(i, j, k);
    });
}

void addBoxDrag(const Model& model, const Field3& velocity, DiscreteEquation& eq)
{
    for (const VolSourceData& record : model.settings.VolSource)
        forEachCell(record.box(), [&](int i, int j, int k) {
            const double u = velocity(i, j, k);
            const double resistance =
                std::abs(u) * kWaterDensity * model.geometry.m_dist_z(i, j, k) * record.coeff;
            eq.wap(i, j, k) += resistance * record.linfactor;
            // Source minus wap * u leaves -resistance * u whatever linfactor is. With linfactor 2,
            // wap gains 2 * resistance and the source gains u * resistance.
            eq.source(i, j, k) += u * resistance * (record.linfactor - 1.0);
        });
}

void addWeight(const Model& model, DiscreteEquation& eq)
{
    constexpr double kQuartzDensity = 2.65; // relative to water
    // A SourDens of 0.001 or less counts as no sediment.
    const double sediment = model.settings.SourDens > 0.001 ? kQuartzDensity * model.settings.SourDens : 0.0;
    const double water = model.settings.FlagTFS == 1 ? 1.0 : 0.0;
    if (sediment == 0.0 && water == 0.0)
        return;
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        const double relativeDensity = water + sediment * model.sediment.conc[0](i, j, k);
        eq.source(i, j, k) -= relativeDensity * kWaterDensity * kGravity * model.geometry.volume(i, j, k);
    });
}

} // namespace juvor
