#pragma once

#include "core/model/model.h"

/// The concentration in the bed cells is not solved for, but set by rules.
namespace juvor {

/// The equilibrium concentration, or the weighted mean of what reaches the cell if that is more; then the
/// rules that data set F 30 selects. The same in the quasi-steady iteration and in every step of a run in
/// time.
class BedCellRules {
public:
    /// Takes the limits and the weights of the rules from the state before the first pass.
    explicit BedCellRules(const Model& model);

    void apply(Model& model, int size) const;

private:
    /// The bed cell's value, relaxed towards the line through the two cells above it, but not below the
    /// first.
    double extrapolated(const Field3& conc, int i, int j, double relaxation) const;

    PerSize sideMaximum_{}; ///< the largest concentration in the bed-level ghost cells
    double weightAbove_ = 0.0;
    double weightTwoAbove_ = 0.0;
};

} // namespace juvor
