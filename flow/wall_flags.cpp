#include "flow/wall_flags.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/coefficients.h"
#include "flow/links.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace juvor {
namespace {

/// The flag that names the face of a cell on one side: 1 for the face towards the lower index, -1 towards
/// the higher.
constexpr int flagOf(int side)
{
    return -side;
}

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

/// A cell beside a face, and the side of the cell that the face is.
struct FaceCell {
    Cell cell;
    Axis axis;
    int side;
};

/// The solved cell on the other side of a face of cell c, if there is one.
std::optional<FaceCell> cellAcross(const Grid& grid, const Blocks& blocks, Axis axis, Cell c, int side)
{
    const auto [i, j, k] = c;
    if (axis == kAxisI && side < 0 && grid.cells().contains(c) && blocks.hasHost(i, j)) {
        const Column host = blocks.Pi1MultiBlock(i, j).host;
        return FaceCell{{host.i, host.j, k}, kAxisJ, host.j == 2 ? -1 : 1};
    }
    if (axis == kAxisI && blocks.ISkjotMB(side < 0 ? i - 1 : i) == 1)
        return std::nullopt;
    if (axis == kAxisJ && grid.cells().contains(c)) {
        const Column added = side < 0 ? (j == 2 ? blocks.Pj1MultiBlock(i) : Column{})
                                      : (j == grid.ynumber ? blocks.Pj2MultiBlock(i) : Column{});
        if (added.i != 0)
            return FaceCell{{added.i, added.j, k}, kAxisI, -1};
    }
    const Cell next = axis.shifted(c, side);
    if (!grid.cells().contains(next))
        return std::nullopt;
    return FaceCell{next, axis, -side};
}

bool carriesFlag(const Walls& walls, const FaceCell& c)
{
    return c.axis.wall(walls)(c.cell) == flagOf(c.side);
}

/// Whether a wall closes a face of cell c, whichever cell of the face carries the flag. An outblocked cell
/// feels only its own flags.
bool closesFace(const Grid& grid, const Blocks& blocks, const Walls& walls, Axis axis, Cell c, int side)
{
    if (carriesFlag(walls, {c, axis, side}))
        return true;
    const std::optional<FaceCell> across = cellAcross(grid, blocks, axis, c, side);
    return across && walls.OBlok(c) == 1 && carriesFlag(walls, *across);
}

/// Whether a solved cell can carry the flag of a face: it carries none along that axis, or that one.
bool hasRoomFor(const Grid& grid, const Walls& walls, const FaceCell& c)
{
    const int flag = c.axis.wall(walls)(c.cell);
    return grid.cells().contains(c.cell) && (flag == 0 || flag == flagOf(c.side));
}

/// The faces that the records give walls on, a bit of wallBit for each face of the cell that a record names:
/// the bank, bed or roof cell, the cell beside a box, the cell of a W 4 record. A wall whose flag went to the
/// cell across is still given on the cell that its record named. A removal opens only the faces that its own
/// cells were given, so that the records of different faces may come in any order.
class GivenFaces {
public:
    /// The faces of the flags that the walls of the boxes, the bed, the roof and the banks put on their
    /// cells.
    GivenFaces(const Grid& grid, const Walls& walls) : faces_(walls.Wall.extents())
    {
        forEachCellInOrder(grid.cells(), [&](int i, int j, int k) {
            for (const Axis axis : kAxes)
                if (const int flag = axis.wall(walls)(i, j, k); flag != 0)
                    add({{i, j, k}, axis, flagOf(flag)});
        });
    }

    bool has(const FaceCell& c) const { return (faces_(c.cell) & wallBit(c.axis, c.side)) != 0; }
    void add(const FaceCell& c)
    {
        faces_(c.cell) = static_cast<std::int8_t>(faces_(c.cell) | wallBit(c.axis, c.side));
    }
    void remove(const FaceCell& c)
    {
        faces_(c.cell) = static_cast<std::int8_t>(faces_(c.cell) & ~wallBit(c.axis, c.side));
    }

private:
    Flags3 faces_;
};

/// Makes room on solved cell c for the flag of one of its faces: the flag that it carries for its other face
/// along the axis goes to the cell across that face, whose own flag goes on in the same way, until a cell has
/// room. False, and nothing moved, where the row ends first.
bool makeRoom(const Grid& grid, const Blocks& blocks, const FaceCell& c, Walls& walls)
{
    std::vector<FaceCell> takers; // each takes over the flag of the cell before it
    FaceCell holder = c;
    while (takers.size() < grid.cells().size()) {
        const std::optional<FaceCell> taker =
            cellAcross(grid, blocks, holder.axis, holder.cell, -holder.side);
        if (!taker)
            return false;
        takers.push_back(*taker);
        if (hasRoomFor(grid, walls, *taker)) {
            for (auto next = takers.rbegin(); next != takers.rend(); ++next)
                next->axis.wall(walls)(next->cell) = static_cast<std::int8_t>(flagOf(next->side));
            return true;
        }
        holder = *taker;
    }
    return false;
}

/// The flag of a face goes to the cell that the record names, if that is a solved cell and has no wall on
/// its other face along the axis. Else it goes to the cell across, so that both walls stand; where neither
/// has room, the walls on the row beyond move over a cell to make it. False where that cannot be either, and
/// the wall of the bearer's other face gives way.
bool flagFace(const Grid& grid, const Blocks& blocks, const FaceCell& named, Walls& walls)
{
    const std::optional<FaceCell> across = cellAcross(grid, blocks, named.axis, named.cell, named.side);
    const bool solved = grid.cells().contains(named.cell);
    const auto bear = [&](const FaceCell& bearer, bool held) {
        bearer.axis.wall(walls)(bearer.cell) = static_cast<std::int8_t>(flagOf(bearer.side));
        return held;
    };
    if (hasRoomFor(grid, walls, named) || (!solved && !across))
        return bear(named, true);
    if (across && (hasRoomFor(grid, walls, *across) || !solved))
        return bear(*across, hasRoomFor(grid, walls, *across) || makeRoom(grid, blocks, *across, walls));
    if (makeRoom(grid, blocks, named, walls))
        return bear(named, true);
    if (across && makeRoom(grid, blocks, *across, walls))
        return bear(*across, true);
    return bear(named, false);
}

/// Takes away the wall of a face that was given on cell c, whichever of the face's two cells carries its
/// flag; unless the cell across was given a wall on that face too.
void openFace(const Grid& grid, const Blocks& blocks, const FaceCell& c, GivenFaces& given, Walls& walls)
{
    if (!given.has(c))
        return;
    given.remove(c);
    const std::optional<FaceCell> across = cellAcross(grid, blocks, c.axis, c.cell, c.side);
    if (across && given.has(*across))
        return;
    if (carriesFlag(walls, c))
        c.axis.wall(walls)(c.cell) = 0;
    if (across && carriesFlag(walls, *across))
        across->axis.wall(walls)(across->cell) = 0;
}

/// Applies one W 4 record, and appends to `givenWay` a line for the log if some of its walls give way.
void flagExtraWall(const Grid& grid, const Blocks& blocks, int record, const MWallData& wall,
                   GivenFaces& given, Walls& walls, std::string& givenWay)
{
    const Axis axis = kAxes[wall.dir - 1];
    const Cell first = axis.cell(wall.node, wall.a1, wall.b1);
    const Cell last = axis.cell(wall.node, wall.a2, wall.b2);
    const Box cells{{first.i, last.i}, {first.j, last.j}, {first.k, last.k}};
    if (wall.posneg == 0)
        return forEachCellInOrder(cells, [&](int i, int j, int k) {
            for (const int side : {-1, 1})
                openFace(grid, blocks, {{i, j, k}, axis, side}, given, walls);
        });
    int cellsGivenWay = 0;
    Cell firstGivenWay{};
    forEachCellInOrder(cells, [&](int i, int j, int k) {
        const FaceCell named{{i, j, k}, axis, -wall.posneg};
        given.add(named);
        if (!flagFace(grid, blocks, named, walls) && cellsGivenWay++ == 0)
            firstGivenWay = named.cell;
    });
    if (cellsGivenWay == 1)
        appendFormat(givenWay,
                     "Warning, W 4 number %d: cell %d %d %d has a wall on its other face in that direction, "
                     "which this one replaces\n",
                     record, firstGivenWay.i, firstGivenWay.j, firstGivenWay.k);
    else if (cellsGivenWay > 1)
        appendFormat(
            givenWay,
            "Warning, W 4 number %d: %d cells, the first %d %d %d, have a wall on their other face in "
            "that direction, which this one replaces\n",
            record, cellsGivenWay, firstGivenWay.i, firstGivenWay.j, firstGivenWay.k);
}

} // namespace

int sideOfWall(const Walls& walls, Axis axis, Cell c)
{
    if (const int flag = axis.wall(walls)(c); flag != 0)
        return flagOf(flag);
    return isWalled(walls, axis, c, -1) ? -1 : isWalled(walls, axis, c, 1) ? 1 : 0;
}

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
    // Every start lays the walls afresh; the log tells what gave way when they change.
    const std::array<Flags3, 3> before{walls.WallI, walls.WallJ, walls.WallK};
    for (const Axis axis : kAxes)
        axis.wall(walls).fill(0);
    for (const OutBlockData& record : settings.OutBlock)
        flagBoxWalls(grid, record, walls);

    setFlags(walls.WallK, kAxisK.firstLayer(cells), 1);
    if (!settings.isOpenChannel())
        setFlags(walls.WallK, kAxisK.lastLayer(cells), -1);
    setFlags(walls.WallJ, kAxisJ.firstLayer(cells), 1);
    setFlags(walls.WallJ, kAxisJ.lastLayer(cells), -1);
    forEachLink(grid, blocks, cells.k, [&](const Link& link, int k) { walls.WallJ(link.host, k) = 0; });
    GivenFaces given(grid, walls);
    std::string givenWay;
    for (std::size_t record = 0; record < settings.MWall.size(); ++record)
        flagExtraWall(grid, blocks, int(record) + 1, settings.MWall[record], given, walls, givenWay);
    const bool changed = std::ranges::any_of(kAxes, [&](Axis axis) {
        return !std::ranges::equal(before[axis.number()].values(), axis.wall(walls).values());
    });
    if (changed && !givenWay.empty())
        appendToLog(givenWay);

    forEachCell(cells, [&](int i, int j, int k) {
        int faces = 0;
        for (const Axis axis : kAxes)
            for (const int side : {-1, 1})
                if (closesFace(grid, blocks, walls, axis, {i, j, k}, side))
                    faces |= wallBit(axis, side);
        walls.Wall(i, j, k) = static_cast<std::int8_t>(faces);
    });
}

} // namespace juvor
