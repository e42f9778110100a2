#pragma once

#include "core/model/model.h"

namespace juvor {

/// Where a cell of an added block lies against the bank of its host.
/// The added cell's own i direction points away from the bank.
struct Link {
    Column host;
    Column added;
    int outwards; ///< the step in j from the host towards the bank: -1 on the right bank, 1 on the left

    /// The index of the shared face among the host's j-faces.
    Column face() const { return {host.i, outwards > 0 ? host.j : host.j - 1}; }

    /// The host's other j-face, and the cells behind it.
    Column innerFace() const { return {host.i, face().j - outwards}; }
    Column behindHost(int steps = 1) const { return {host.i, host.j - steps * outwards}; }
    Column behindAdded(int steps = 1) const { return {added.i + steps, added.j}; }

    /// Mass flux from the host into the added cell, kg/s.
    double outflow(const Flow& flow, int k) const { return outwards * flow.flow2(face(), k); }

    /// The host's coefficients towards the bank.
    Field3& hostCoefficient(DiscreteEquation& eq) const { return outwards > 0 ? eq.an : eq.as; }
};

/// False for an added block that is a single column long.
inline bool continuesBehind(const Grid& grid, const Blocks& blocks, const Link& link)
{
    return link.added.i < grid.xnumber && blocks.ISkjotMB(link.added.i) == 0;
}

/// Calls visit(link, k) for every link and level.
template <typename Visit>
void forEachLink(const Grid& grid, const Blocks& blocks, Range levels, const Visit& visit)
{
    for (int i = 2; i <= grid.xnumber; ++i)
        for (const Link& link :
             {Link{{i, 2}, blocks.Pj1MultiBlock(i), -1}, Link{{i, grid.ynumber}, blocks.Pj2MultiBlock(i), 1}})
            for (int k = levels.first; link.added.i != 0 && k <= levels.last; ++k)
                visit(link, k);
}

/// Calls visit(joint, cell) for the last cells before a joint, as far as a G 7 record covers them.
template <typename Visit>
void forEachJointCell(const Settings& settings, const Visit& visit)
{
    for (const IOData& record : settings.IO)
        for (int j = record.a1; record.isJoint() && j <= record.a2; ++j)
            for (int k = record.b1; k <= record.b2; ++k)
                visit(record.joint(), Cell{settings.MBSkjot[record.joint()], j, k});
}

} // namespace juvor
