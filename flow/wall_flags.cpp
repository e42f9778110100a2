#include "flow/wall_flags.h"

#include "core/base/loops.h"
#include "flow/coefficients.h"
#include "flow/links.h"

namespace juvor {
namespace {

void setFlags(Flags3& flags, const Box& cells, int value)
{
    forEachCell(cells, [&](int i, int j, int k) { flags(i, j, k) = static_cast<std::int8_t>(value); });
}

/// Puts a wall on the cells beside one side of a box, unless they are the first or last cells of the grid.
void wallOff(const Grid& grid, const Box& box, Axis axis, int side, Walls& walls)
{
    const int index = side < 0 ? axis.of(box).first - 1 : axis.of(box).last + 1;
    const Range cells = axis.of(grid.cells());
    if (cells.first < index && index < cells.last)
        setFlags(axis.wall(walls), axis.with(box, {index, index}), side);
}

void flagBoxWalls(const Grid& grid, const OutBlockData& record, Walls& walls)
{
    const Box box = record.box();
    if (record.type >= 1)
        for (const Axis axis : {kAxisI, kAxisJ}) {
            wallOff(grid, box, axis, -1, walls);
            wallOff(grid, box, axis, 1, walls);
        }
    if (record.type >= 2)
        wallOff(grid, box, kAxisK, 1, walls);
    if (record.type >= 3)
        wallOff(grid, box, kAxisK, -1, walls);
}

void flagExtraWall(const MWallData& record, Walls& walls)
{
    const Axis axis = kAxes[record.dir - 1];
    const Cell first = axis.cell(record.node, record.a1, record.b1);
    const Cell last = axis.cell(record.node, record.a2, record.b2);
    setFlags(axis.wall(walls), {{first.i, last.i}, {first.j, last.j}, {first.k, last.k}}, record.posneg);
}

} // namespace

void markCells(const Grid& grid, const Geometry& geometry, const Settings& settings, Walls& walls)
{
    forEachColumn(grid.nodes(), [&](int i, int j) {
        walls.twoD(i, j) = i == 1 || j == 1 || depthToWidth(grid, geometry, i, j) >= settings.twoDratio;
    });
    setFlags(walls.OBlok, grid.nodes(), 1);
    for (const OutBlockData& record : settings.OutBlock)
        setFlags(walls.OBlok, record.box(), 0);
}

void flagWalls(const Grid& grid, const Blocks& blocks, const Settings& settings, Walls& walls)
{
    const Box cells = grid.cells();
    for (const OutBlockData& record : settings.OutBlock)
        flagBoxWalls(grid, record, walls);

    setFlags(walls.WallK, kAxisK.firstLayer(cells), 1);
    if (!settings.isOpenChannel())
        setFlags(walls.WallK, kAxisK.lastLayer(cells), -1);
    setFlags(walls.WallJ, kAxisJ.firstLayer(cells), 1);
    setFlags(walls.WallJ, kAxisJ.lastLayer(cells), -1);
    forEachLink(grid, blocks, cells.k, [&](const Link& link, int k) { walls.WallJ(link.host, k) = 0; });
    for (const MWallData& record : settings.MWall)
        flagExtraWall(record, walls);

    forEachCell(cells, [&](int i, int j, int k) {
        walls.Wall(i, j, k) =
            walls.WallI(i, j, k) != 0 || walls.WallJ(i, j, k) != 0 || walls.WallK(i, j, k) != 0;
    });
}

} // namespace juvor
