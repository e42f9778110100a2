#pragma once

#include "core/model/model.h"

namespace juvor {

/// Whether an equation is assembled with second-order upwinding. That of u decides for all three components.
bool isSecondOrder(const Model& model, int Equation);

/// Measures how far the field is from the assembled equation, into MaxResidual, and logs the cells that are
/// out of all proportion.
void Residual(Model& model, const Field3& f);

/// Each of these improves the field once, for the assembled equation.
void BlockCorrection(const Model& model, Field3& f);
void WaterGaussSeidel(const Model& model, Field3& f);
void WaterGaussSOU(const Model& model, Field3& f);
void WaterTDMA(const Model& model, Field3& f);

/// One call of the solver that the scheme and the settings choose.
void solveOnce(const Model& model, Field3& f);

} // namespace juvor
