#pragma once

#include "ui/graphics/section.h"
#include "ui/graphics/selection.h"

#include <optional>

/// The scales that the longitudinal section j = ynode sets, for its own window and for the measured profiles.
namespace juvor {

/// One for each variable: the larger, the narrower its profiles and the shorter its arrows.
struct WidthDivisors {
    double vl_mult_scale = 1.0; ///< V and v
    double cl_mult_scale = 1.0; ///< c
    double dl_mult_scale = 1.0; ///< d
    double kl_mult_scale = 1.0; ///< e
    double pl_mult_scale = 1.0; ///< p; unlike the others, it multiplies the width

    /// Does nothing for a letter without a divisor.
    void multiply(char graph, double factor);
};

/// Before the zoom, the section just fits the reference frame in its true proportions. The origin of x is
/// the smallest Xc on the bed. Nothing if the section has no length or no height.
std::optional<SectionMapping> longitudinalMapping(const Grid& grid, const View& view, int j);

/// From the largest value in the section of the selected variable, or of velocity if the letter has no
/// profiles.
WidthScale profileScale(const Model& model, const Selection& selection, const WidthDivisors& divisors);

} // namespace juvor
