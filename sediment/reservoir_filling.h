#pragma once

#include "core/model/model.h"

/// What data sets F 23 and F 28 do to BedMove of a step: of a quasi-steady one all, of one in time the
/// smoothing. A column is full when no more than FillCriteria of water is left above its deposit.
namespace juvor {

/// Lengthens a step in which something settles until what settles fills FillPart of the water volume, but
/// not so far that a column falls by more than its water depth.
void accelerateFilling(Model& model);

/// Passes what a full column cannot hold on with the water that leaves its bed cell, or to its neighbours
/// where none leaves, and logs what goes over the edge of the grid.
void redistributeDeposit(Model& model);

/// Spreads some of what a full column cannot hold over its four neighbours.
void smoothDeposit(Model& model);

/// The same, where a column gives away no more than `mostGiven` of it, m, less what it has given already.
void smoothDeposit(Model& model, Field2& mostGiven);

} // namespace juvor
