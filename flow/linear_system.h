#pragma once

#include "flow/axis.h"

#include <array>
#include <optional>

/// The solvers of a discrete equation. They improve a field in place and leave its ghost cells alone.
/// A cell whose centre coefficient is 0 keeps its value. No result depends on the number of threads.
namespace juvor {

/// Added to the centre coefficient of a cell to fix its value, or to take it out of the computation.
inline constexpr double kHuge = 1e30;

/// A cell with a centre coefficient from here on is left out of the residuals and the slab sums.
inline constexpr double kFixedCell = 1e15;

/// A view of the equation ap f = sum of coefficient times neighbour + source, for each of `cells`.
struct LinearSystem {
    /// The coefficients of the cells two steps away.
    struct Far {
        const Field3 &aee, &aww, &ass, &ann, &abb, &att;
    };

    Box cells;
    const Field<Neighbours, 2>& neighbours;
    const Field3 &ae, &aw, &as, &an, &ab, &at;
    const Field3 &ap, &source;
    std::optional<Far> far;
};

/// By how much the field misses the equation of one cell.
double residualAt(const LinearSystem& system, const Field3& f, Cell cell);

struct ResidualSize {
    double sum = 0.0;
    double largest = 0.0;

    void add(const ResidualSize& other)
    {
        sum += other.sum;
        largest = std::max(largest, other.largest);
    }
};

/// The absolute residuals of all cells that are not fixed.
ResidualSize measureResiduals(const LinearSystem& system, const Field3& f);

/// Forward visits i, j and k ascending, with i outermost; Backward is its exact reverse.
enum class Order { Forward, Backward };

/// So many Gauss-Seidel sweeps, in alternating order.
void sweepPoints(const LinearSystem& system, Field3& f, int sweeps, Order first = Order::Forward);

/// One Gauss-Seidel sweep over a part of the cells, on the calling thread.
void sweepPart(const LinearSystem& system, Field3& f, const Box& part, Order order);

/// Solves every grid line along the axis exactly, with the cells beside it at their present values.
/// Lines along i or j go level by level, and lines along k plane by plane; in each, to and fro.
void solveLines(const LinearSystem& system, Field3& f, Axis along);

/// Adds one correction to each slab of cells across the axis, such that the slab as a whole satisfies its
/// equations. Cells where `active` holds 0 get none.
void correctSlabs(const LinearSystem& system, Field3& f, Axis across, const Flags3* active = nullptr);

} // namespace juvor
