#pragma once

#include "core/model/model.h"

namespace juvor {

/// The display selection as a picture uses it: every index lies within the model.
struct Selection {
    char graph = 'g';
    int xnode = 2, ynode = 2, znode = 2; ///< 1..n
    int lnode = 0;                       ///< 0..lnumber

    Cell probe() const { return {xnode, ynode, znode}; }
};

Selection selectionOf(const Model& model);

/// Carries out a command that chooses a variable, a size or a section; false for any other.
bool changeSelection(Display& display, const Grid& grid, int id);

} // namespace juvor
