#pragma once

#include "core/model/model.h"

namespace juvor {

/// Where a neighbour keeps the coefficient with which it takes up a column's concentration.
/// Across a link the two blocks meet at a right angle, so the neighbour has another letter for the face.
struct Uptake {
    Field3 DiscreteEquation::*coefficient;
    Column neighbour;

    double& in(DiscreteEquation& equation, int k) const { return (equation.*coefficient)(neighbour, k); }
    double in(const DiscreteEquation& equation, int k) const { return (equation.*coefficient)(neighbour, k); }
};

inline Uptake uptakeByE(const Blocks& blocks, int i, int j)
{
    const Column e = blocks.neighbours(i, j).e;
    if (!blocks.hasHost(i, j))
        return {&DiscreteEquation::aw, e};
    return {e.j == 2 ? &DiscreteEquation::as : &DiscreteEquation::an, e};
}

inline Uptake uptakeByS(const Blocks& blocks, int i, int j)
{
    const Column s = blocks.neighbours(i, j).s;
    return {s == Column{i, j - 1} ? &DiscreteEquation::an : &DiscreteEquation::ae, s};
}

inline Uptake uptakeByN(const Blocks& blocks, int i, int j)
{
    const Column n = blocks.neighbours(i, j).n;
    return {n == Column{i, j + 1} ? &DiscreteEquation::as : &DiscreteEquation::ae, n};
}

/// True where the cell i+1 belongs to another block and is no neighbour.
inline bool endsAtJoint(const Blocks& blocks, int i, int j)
{
    return blocks.hasHost(i + 1, j);
}

} // namespace juvor
