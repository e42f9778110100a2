#pragma once

#include <cmath>

namespace juvor {

/// The weight of the upstream cell in a face value that is extrapolated linearly from that cell and the one
/// behind it, given their half lengths; the cell behind has 1 minus this.
inline double extrapolation(double dist, double distBehind)
{
    return (2.0 * dist + distBehind) / (dist + distBehind);
}

/// The weight that makes a face first order.
inline constexpr double kNoExtrapolation = 1.0;

/// The coefficients that a face touches in the equation of one of its two cells.
struct FaceSide {
    double& across; ///< of the cell across the face
    double& behind; ///< of the neighbour on the opposite side
    double& far;    ///< of the cell beyond the one across the face
    double weight;  ///< the extrapolation that applies when this cell is the upstream one
};

/// Second-order upwinding with central diffusion, for a face whose flux runs from `from` to `to` if positive.
inline void addSecondOrderFace(double flux, double conductance, const FaceSide& from, const FaceSide& to)
{
    const FaceSide& upstream = flux > 0.0 ? from : to;
    const FaceSide& downstream = flux > 0.0 ? to : from;
    const double correction = std::abs(flux) * (upstream.weight - 1.0);
    downstream.across += conductance + std::abs(flux) * upstream.weight;
    downstream.far = -correction;
    upstream.behind += correction;
    upstream.across += conductance;
}

} // namespace juvor
