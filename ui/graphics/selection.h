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

/// An index of the display selection, and the size of the grid that bounds it.
struct SectionIndex {
    int Display::*node;
    int Grid::*last;
};

inline constexpr SectionIndex kXnode{&Display::xnode, &Grid::xnumber};
inline constexpr SectionIndex kYnode{&Display::ynode, &Grid::ynumber};
inline constexpr SectionIndex kZnode{&Display::znode, &Grid::znumber};

/// Cuts the index back to the grid.
void limitSection(Model& model, SectionIndex section);

/// Carries out a command that chooses a variable, a size or a section; false for any other.
bool changeSelection(Display& display, const Grid& grid, int id);

} // namespace juvor
