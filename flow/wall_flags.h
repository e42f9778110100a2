#pragma once

#include "core/model/model.h"
#include "flow/axis.h"

namespace juvor {

/// Marks the two-dimensional columns and the outblocked cells.
void markCells(const Grid& grid, const Geometry& geometry, const Settings& settings, Walls& walls);

/// Flags the walls of the outblocked boxes, the bed, the roof and the banks, opens the banks at the joints,
/// and applies the W 4 records, in this order. Then marks every cell that a wall touches, on either side.
void flagWalls(const Grid& grid, const Blocks& blocks, const Settings& settings, Walls& walls);

/// A face as the geometry and the fluxes hold it: the axis of its arrays and its index in them.
struct FaceIndex {
    Axis axis;
    Cell face;
};

/// The face of cell c on one side along the axis: -1 the face towards the lower index, 1 towards the higher.
/// That of an added cell towards its host is the host's bank face.
FaceIndex faceOf(const Blocks& blocks, Axis axis, Cell c, int side);

/// The faces that walls close. A wall is a face: it carries its flag on one of its two cells, and it acts on
/// the water on both of them.
struct WallFaces {
    const Grid& grid;
    const Blocks& blocks;
    const Walls& walls;

    /// Whether a wall closes the face of cell c on one side along the axis (-1 lower, 1 higher), whichever
    /// of the face's two cells carries the flag. The cell across a link is the cell of the other block; at a
    /// joint and on the outside of the grid there is none. An outblocked cell feels only its own flags.
    bool closes(Axis axis, Cell c, int side) const;

    /// The side of a wall of the cell along the axis: that of its own flag, else -1 or 1 where a wall closes
    /// that face, else 0.
    int sideOfWall(Axis axis, Cell c) const;
};

inline WallFaces wallFaces(const Model& model)
{
    return {model.grid, model.blocks, model.walls};
}

} // namespace juvor
