#pragma once

#include "core/model/model.h"

#include <array>

namespace juvor {

/// One of the grid directions i, j and k, with the fields that belong to it.
/// A rule written over an Axis serves all three.
class Axis {
public:
    constexpr explicit Axis(int number) : number_(number) {}

    friend constexpr bool operator==(Axis, Axis) = default;

    /// 0, 1, 2 for i, j, k.
    constexpr int number() const { return number_; }

    constexpr int of(Cell c) const { return pick(c.i, c.j, c.k); }
    constexpr Range of(const Box& box) const { return pick(box.i, box.j, box.k); }

    constexpr Cell shifted(Cell c, int steps) const
    {
        return {c.i + steps * (number_ == 0), c.j + steps * (number_ == 1), c.k + steps * (number_ == 2)};
    }

    /// The face of a cell that a wall flag, 1 or -1, names.
    constexpr Cell wallFace(Cell c, int flag) const { return flag == 1 ? shifted(c, -1) : c; }

    /// The cell with `index` along this axis and a, b along the two others, in the order i, j, k.
    constexpr Cell cell(int index, int a, int b) const
    {
        return number_ == 0 ? Cell{index, a, b} : number_ == 1 ? Cell{a, index, b} : Cell{a, b, index};
    }

    /// The box with another range along this axis.
    constexpr Box with(Box box, Range range) const
    {
        pick(box.i, box.j, box.k) = range;
        return box;
    }

    /// The faces that lie between two cells of the box.
    constexpr Box innerFaces(const Box& cells) const
    {
        return with(cells, {of(cells).first, of(cells).last - 1});
    }
    constexpr Box firstLayer(const Box& cells) const
    {
        return with(cells, {of(cells).first, of(cells).first});
    }
    constexpr Box lastLayer(const Box& cells) const { return with(cells, {of(cells).last, of(cells).last}); }

    const Field3& dist(const Geometry& g) const { return pick(g.m_dist_x, g.m_dist_y, g.m_dist_z); }
    const Field3& area(const Geometry& g) const { return pick(g.m_ar_x, g.m_ar_y, g.m_ar_z); }
    Vector3 normal(const Geometry& g, Cell face) const
    {
        return number_ == 2 ? g.m_vec_z(face) : (number_ == 0 ? g.m_vec_x : g.m_vec_y)(face.i, face.j);
    }
    Vector3 areaVector(const Geometry& g, Cell face) const { return area(g)(face) * normal(g, face); }

    Field3& flux(Flow& flow) const { return pick(flow.flow1, flow.flow2, flow.flow3); }
    const Field3& flux(const Flow& flow) const { return pick(flow.flow1, flow.flow2, flow.flow3); }
    Flags3& wall(Walls& walls) const { return pick(walls.WallI, walls.WallJ, walls.WallK); }
    const Flags3& wall(const Walls& walls) const { return pick(walls.WallI, walls.WallJ, walls.WallK); }

    /// The coefficients of the neighbours with the lower and the higher index, and of the cells beyond them.
    Field3& lower(DiscreteEquation& eq) const { return pick(eq.ae, eq.as, eq.wab); }
    Field3& upper(DiscreteEquation& eq) const { return pick(eq.aw, eq.an, eq.wat); }
    Field3& farLower(DiscreteEquation& eq) const { return pick(eq.aee, eq.ass, eq.abb); }
    Field3& farUpper(DiscreteEquation& eq) const { return pick(eq.aww, eq.ann, eq.att); }

    template <typename T>
    constexpr T& pick(T& alongI, T& alongJ, T& alongK) const
    {
        return number_ == 0 ? alongI : number_ == 1 ? alongJ : alongK;
    }

private:
    int number_;
};

inline constexpr Axis kAxisI{0};
inline constexpr Axis kAxisJ{1};
inline constexpr Axis kAxisK{2};
inline constexpr std::array kAxes{kAxisI, kAxisJ, kAxisK};

/// Calls visit(axis, p) for the faces of column (i, j) of the cells between a cell p and its next cell along
/// the axis.
template <typename Visit>
[[gnu::always_inline]] inline void forEachFaceAlong(Axis axis, const Box& cells, int i, int j,
                                                    const Visit& visit)
{
    const Box faces = axis.innerFaces(cells);
    if (faces.i.contains(i) && faces.j.contains(j))
        for (int k = faces.k.first; k <= faces.k.last; ++k)
            visit(axis, Cell{i, j, k});
}

/// The same along i, then j, then k. Each axis is a constant for its loop over the column, which keeps a
/// kernel inside as fast as in a pass of its own, while the values of the column stay in the cache.
template <typename Visit>
[[gnu::always_inline]] inline void forEachFaceOfColumn(const Box& cells, int i, int j, const Visit& visit)
{
    forEachFaceAlong(kAxisI, cells, i, j, visit);
    forEachFaceAlong(kAxisJ, cells, i, j, visit);
    forEachFaceAlong(kAxisK, cells, i, j, visit);
}

/// Calls visit(axis, c, side) for the cells c of column (i, j) that lie at an end of the cells along the
/// axis: side -1 at the first, 1 at the last.
template <typename Visit>
[[gnu::always_inline]] inline void forEachEndAlong(Axis axis, const Box& cells, int i, int j,
                                                   const Visit& visit)
{
    for (const int side : {-1, 1}) {
        const int end = side < 0 ? axis.of(cells).first : axis.of(cells).last;
        const Box layer = axis.with(cells, {end, end});
        if (layer.i.contains(i) && layer.j.contains(j))
            for (int k = layer.k.first; k <= layer.k.last; ++k)
                visit(axis, Cell{i, j, k}, side);
    }
}

/// The same along i, then j, then k: a column at the edge of the grid, and the two ends of every column.
template <typename Visit>
[[gnu::always_inline]] inline void forEachEndOfColumn(const Box& cells, int i, int j, const Visit& visit)
{
    forEachEndAlong(kAxisI, cells, i, j, visit);
    forEachEndAlong(kAxisJ, cells, i, j, visit);
    forEachEndAlong(kAxisK, cells, i, j, visit);
}

/// A value at the face between two cells, whose centres lie dLower and dUpper from it.
inline double atFace(double lower, double upper, double dLower, double dUpper)
{
    return (dUpper * lower + dLower * upper) / (dLower + dUpper);
}

} // namespace juvor
