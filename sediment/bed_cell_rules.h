#pragma once

#include "core/model/model.h"

/// The concentration in the bed cells is not solved for, but set by rules.
namespace juvor {

/// The equilibrium concentration, or the weighted mean of what reaches the cell if that is more; then the
/// rules that data set F 30 selects; of these a run in time keeps only "No erosion".
class BedCellRules {
public:
    /// Takes the limits and the weights of the rules from the state before the first pass.
    explicit BedCellRules(const Model& model);

    /// Logs, once for each size, if the sweeps of "No erosion" reach their limit.
    void apply(Model& model, int size);

private:
    /// The bed cell's value, relaxed towards the line through the two cells above it, but not below the
    /// first.
    double extrapolated(const Field3& conc, int i, int j, double relaxation) const;

    PerSize sideMaximum_{}; ///< the largest concentration in the bed-level ghost cells
    double weightAbove_ = 0.0;
    double weightTwoAbove_ = 0.0;
    std::array<bool, kMostSizes + 1> hasWarned_{};
};

} // namespace juvor
