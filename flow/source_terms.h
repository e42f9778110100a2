#pragma once

#include "core/model/model.h"

#include <algorithm>

/// Terms of the equation being assembled, one cell at a time, so that a pass over the cells can add several.
namespace juvor {

/// What water entering through a joint brings with it, to the last cells before the joint that a G 7 record
/// covers.
inline void addJointTerms(const Settings& settings, const Flow& flow, Cell c, DiscreteEquation& eq)
{
    if (settings.MBNo == 0)
        return;
    for (const IOData& record : settings.IO)
        if (record.isJoint() && c.i == settings.MBSkjot[record.joint()] && record.a1 <= c.j &&
            c.j <= record.a2 && record.b1 <= c.k && c.k <= record.b2) {
            eq.source(c) += flow.MBFlow(record.joint(), eq.Equation, c.j, c.k);
            eq.wap(c) += std::max(0.0, -flow.MBFlow(record.joint(), 0, c.j, c.k));
        }
}

/// The storage term of an implicit time step, from the field at its start.
inline void addTransientTerms(const Model& model, const Field3& old, Cell c, DiscreteEquation& eq)
{
    const double massPerTime = kWaterDensity * model.geometry.volume(c.i, c.j, c.k) / model.settings.TimeStep;
    eq.wap(c) += massPerTime;
    eq.source(c) += massPerTime * old(c);
}

/// The drag of the G 10 and G 11 boxes on one velocity component, linearised about its present value.
inline void addBoxDrag(const Model& model, const Field3& velocity, Cell c, DiscreteEquation& eq)
{
    for (const VolSourceData& record : model.settings.VolSource)
        if (record.box().contains(c)) {
            const double u = velocity(c);
            const double resistance = std::abs(u) * kWaterDensity * model.geometry.m_dist_z(c) * record.coeff;
            eq.wap(c) += resistance * record.linfactor;
            eq.source(c) += u * resistance * (record.linfactor - 1.0);
        }
}

/// For the w equation: the weight of the suspended sediment and, under a transient surface, of the water.
/// Otherwise the pressure holds no hydrostatic part.
inline void addWeight(const Model& model, Cell c, DiscreteEquation& eq)
{
    constexpr double kQuartzDensity = 2.65; // relative to water
    const double sediment = model.settings.SourDens > 0.001 ? kQuartzDensity * model.settings.SourDens : 0.0;
    const double water = model.settings.FlagTFS == 1 ? 1.0 : 0.0;
    if (sediment == 0.0 && water == 0.0)
        return;
    const double relativeDensity = water + sediment * model.sediment.conc[0](c);
    eq.source(c) -= relativeDensity * kWaterDensity * kGravity * model.geometry.volume(c.i, c.j, c.k);
}

} // namespace juvor
