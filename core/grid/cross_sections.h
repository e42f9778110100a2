#pragma once

#include "core/model/model.h"

/// One-dimensional hydraulics of the cross-sections, by Manning-Strickler.
namespace juvor {

/// Lays the backwater curve of an open channel from the outlet upstream through the cross-sections of W 2,
/// spreads the node levels under it, and sets the section values. Cross-sections further upstream keep their
/// levels.
void layWaterSurface(const Settings& settings, Grid& grid, Sections& sections);

/// The section values of a closed conduit that runs full.
void measureConduit(const Grid& grid, const Settings& settings, Sections& sections);

/// Turns the values on the node lines into those of the cell columns between them.
void averageOverCells(const Grid& grid, const Settings& settings, Sections& sections);

/// True if G 2 blocks column (i, j) or the next one downstream.
bool isBlockedAhead(const Settings& settings, int i, int j);

} // namespace juvor
