#pragma once

#include "core/model/model.h"

namespace juvor {

inline constexpr int kStandardModel = 0;
inline constexpr int kRngModel = 1;

inline bool solvesTurbulence(const Settings& settings)
{
    return settings.TurbulenceModel == kStandardModel || settings.TurbulenceModel == kRngModel;
}

/// The constant of the eddy viscosity C_mu k^2 / epsilon.
inline double cMu(const Settings& settings)
{
    return settings.TurbulenceModel == kRngModel ? 0.085 : kCmu;
}

/// The viscosity gama of an equation, and from it the diffusivity of sediment.
void GammaCalc(const Grid& grid, const Settings& settings, int Equation, Flow& flow);

/// Starts the k or the epsilon equation: production as its source, and dissipation in its centre coefficient.
void turbulence(const Model& model, DiscreteEquation& eq);

} // namespace juvor
