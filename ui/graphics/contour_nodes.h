#pragma once

#include "core/model/model.h"

namespace juvor {

/// A value by cell, averaged to the nodes with the weight 1 / sqrt(plan area). A node on a joint takes the
/// cells of both blocks, and a node at the end of a block only those of that block.
Field2 averagedToNodes(const Model& model, const Field2& cellValues);

} // namespace juvor
