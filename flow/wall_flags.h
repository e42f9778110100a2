#pragma once

#include "core/model/model.h"
#include "flow/axis.h"

#include <bit>
#include <cstdint>

namespace juvor {

/// Marks the two-dimensional columns and the outblocked cells.
void markCells(const Grid& grid, const Geometry& geometry, const Settings& settings, Walls& walls);

/// Flags the walls of the outblocked boxes, the bed, the roof and the banks, opens the banks at the joints,
/// and applies the W 4 records, in this order, afresh from the settings at every call. Then marks the faces
/// that they close in Walls::Wall.
void flagWalls(const Grid& grid, const Blocks& blocks, const Settings& settings, Walls& walls);

/// The bit of Walls::Wall for the face of a cell on one side along an axis: -1 the face towards the lower
/// index, 1 towards the higher.
constexpr int wallBit(Axis axis, int side)
{
    return 1 << (2 * axis.number() + (side > 0 ? 1 : 0));
}

/// Whether a wall closes that face of cell c. A wall is a face: it carries its flag on one of its two cells
/// and closes the face for the water on both, the cell across a link being that of the other block.
inline bool isWalled(const Walls& walls, Axis axis, Cell c, int side)
{
    return (walls.Wall(c) & wallBit(axis, side)) != 0;
}

/// Calls visit(axis, side) for each face of cell c that a wall closes, along i, j and k in turn, each lower
/// face first.
template <typename Visit>
void forEachWalledFace(const Walls& walls, Cell c, const Visit& visit)
{
    for (auto faces = static_cast<unsigned>(static_cast<std::uint8_t>(walls.Wall(c))); faces != 0;
         faces &= faces - 1) {
        const int bit = std::countr_zero(faces);
        visit(kAxes[bit / 2], bit % 2 == 0 ? -1 : 1);
    }
}

/// The side of a wall of the cell along the axis, -1 or 1: that of its own flag if it has one; 0 if none.
int sideOfWall(const Walls& walls, Axis axis, Cell c);

/// A face as the geometry and the fluxes hold it: the axis of its arrays and its index in them.
struct FaceIndex {
    Axis axis;
    Cell face;
};

/// The face of cell c on one side along the axis. That of an added cell towards its host is the host's bank
/// face.
inline FaceIndex faceOf(const Blocks& blocks, Axis axis, Cell c, int side)
{
    if (axis == kAxisI && side < 0 && blocks.hasHost(c.i, c.j)) {
        const Column host = blocks.Pi1MultiBlock(c.i, c.j).host;
        return {kAxisJ, {host.i, host.j == 2 ? 1 : host.j, c.k}};
    }
    return {axis, side < 0 ? axis.shifted(c, -1) : c};
}

} // namespace juvor
