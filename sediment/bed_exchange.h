#pragma once

#include "core/model/model.h"

/// What a bed cell exchanges with the water beside and above it. What it does not pass on goes to the bed.
namespace juvor {

/// The sediment of a size that reaches the bed cell, m3/s.
double bedCellInflow(const Model& model, int size, int i, int j);

struct BedExchange {
    double IN = 0.0;  ///< bedCellInflow
    double OUT = 0.0; ///< the water that carries the bed cell's concentration away, m3/s
    double net = 0.0; ///< deposition, negative for erosion; m3/s
};

BedExchange bedExchange(const Model& model, int size, int i, int j);

} // namespace juvor
