#pragma once

#include "core/model/model.h"

namespace juvor {

/// What water entering through a joint brings with it.
void addJointTerms(const Settings& settings, const Flow& flow, DiscreteEquation& eq);

/// The storage term of an implicit time step, from the field at its start.
void addTransientTerms(const Model& model, const Field3& old, DiscreteEquation& eq);

/// The drag of the G 10 and G 11 boxes on one velocity component, linearised about its present value.
void addBoxDrag(const Model& model, const Field3& velocity, DiscreteEquation& eq);

/// For the w equation: the weight of the suspended sediment and, under a transient surface, of the water.
/// Otherwise the pressure holds no hydrostatic part.
void addWeight(const Model& model, DiscreteEquation& eq);

} // namespace juvor
