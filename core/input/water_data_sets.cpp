/*
 * Reads the W data sets that have rules of their own: backwater sections, joints of blocks, walls,
 * fixed nodes, attraction points and Manning's factors by cross-section. Each reader first stores
 * the values in the settings or the model and then checks them. Rules that need no grid go through
 * scan.require, and most that depend on the grid sizes go to scan.requireOfGrid as a function with
 * its message. readW chooses the reader, except for readManningBySection, which is entered
 * separately and writes straight into a field of the model.
 */
#include "core/input/data_sets.h"

#include "core/base/format.h"
#include "core/input/plain_data_sets.h"

#include <algorithm>
#include <cstdlib>

namespace juvor {
namespace {

void readBackwaterSections(ControlScan& scan)
{
    constexpr int kMostSections = 299;
    std::vector<int>& sections = scan.settings.initarray;
    int count = 0;
    scan.requireValue(count, "the count", 1);
    // Has to precede resize, where a negative count would turn into a huge size.
    scan.require(indices(0, kMostSections).contains(count), inputError("W 2"));
    sections.resize(count);
    for (int entry = 1; int& section : sections) {
        scan.requireValue(section, format("cross-section %d", entry), entry + 1);
        ++entry;
    }
    // In ascending order the first and last sections bound all the others, so testing these two is
    // enough. Equal neighbours pass, and so does an empty list.
    scan.requireOfGrid(
        [&sections, &grid = scan.grid] {
            return sections.empty() || (std::ranges::is_sorted(sections) && sections.front() >= 1 &&
                                        sections.back() <= grid.xnumber);
        },
        inputError("W 2"));
}

/// Each added block needs a column of cells behind its joint, and a host cell for each of its rows.
bool jointsFit(const Settings& settings, const Grid& grid)
{
    // With xnumber = 20 and ynumber = 5, joints may be 1 to 19 and first hosts 2 to 17: the four
    // rows of cells then take hosts up to 17 + 3 = 20. Only the magnitude of MBStart is tested,
    // not its sign.
    const Limits lastColumns = indices(1, grid.xnumber, -1);
    const Limits firstHosts{2, double(grid.xnumber) - grid.ynumber + 2};
    for (int b = 1; b <= settings.MBNo; ++b)
        if (!lastColumns.contains(settings.MBSkjot[b]) || !firstHosts.contains(std::abs(settings.MBStart[b])))
            return false;
    return true;
}

void readJoints(ControlScan& scan)
{
    Settings& s = scan.settings;
    scan.requireValue(s.MBNo, "the number of blocks", 1);
    // Bounds the loop below, which uses the number of blocks as an index.
    scan.require(indices(1, kMostJoints).contains(s.MBNo), inputError("W 3"));
    for (int b = 1; b <= s.MBNo; ++b) {
        // The last argument is the place of the value in the data set: block 1 has places 2 and 3,
        // block 2 has 4 and 5.
        scan.requireValue(s.MBSkjot[b], format("the joint of block %d", b), 2 * b);
        scan.requireValue(s.MBStart[b], format("the host cell of block %d", b), 2 * b + 1);
    }
    scan.requireOfGrid([&s, &grid = scan.grid] { return jointsFit(s, grid); }, inputError("W 3"));
}

/// The numbers of nodes across a wall and in its two own directions.
std::array<int, 3> sizesAtWall(const MWallData& wall, const Grid& grid)
{
    // Any direction other than 1 and 2 is taken as 3, so readWall tests dir first.
    if (wall.dir == 1)
        return {grid.xnumber, grid.ynumber, grid.znumber};
    if (wall.dir == 2)
        return {grid.ynumber, grid.xnumber, grid.znumber};
    return {grid.znumber, grid.xnumber, grid.ynumber};
}

void readWall(ControlScan& scan)
{
    const std::string error = inputError("W 4") + "\n";
    MWallData& wall = scan.settings.MWall.emplace_back();
    // Counted after the wall is appended, so the first wall is number 1 in the messages.
    const std::size_t number = scan.settings.MWall.size();
    scan.require(number <= kMostWallsOrDumps, error + format("MWallNo = %d, too large\n", number));

    scan.requireValues("dir, posneg, node, a1, a2, b1, b2", wall.dir, wall.posneg, wall.node, wall.a1,
                       wall.a2, wall.b1, wall.b2);
    scan.require(indices(1, 3).contains(wall.dir), error + format("MWall(%d).dir = %d\n", number, wall.dir));
    scan.require(indices(-1, 1).contains(wall.posneg),
                 error + format("MWall(%d).posneg = %d\n", number, wall.posneg));
    // Together with the upper bounds tested against the grid below, this keeps the whole wall
    // inside: 1 <= a1 <= a2 <= size, and likewise for b.
    scan.require(indices(1, wall.a2).contains(wall.a1) && indices(1, wall.b2).contains(wall.b1),
                 error + format("A-MWall(%d)\n", number));
    // The function holds a copy of the wall, because a reference would dangle once a later W 4
    // makes the vector move its elements. For dir = 2 on 20 by 5 by 11 nodes, node may be 1 to 5,
    // a2 at most 20 and b2 at most 11.
    scan.requireOfGrid(
        [wall, &grid = scan.grid] { return indices(1, sizesAtWall(wall, grid)[0]).contains(wall.node); },
        error + format("A-MWall(%d).node = %d\n", number, wall.node));
    scan.requireOfGrid(
        [wall, &grid = scan.grid] {
            const std::array<int, 3> sizes = sizesAtWall(wall, grid);
            return wall.a2 <= sizes[1] && wall.b2 <= sizes[2];
        },
        error + format("B-MWall(%d)\n", number));
}

// The reference returned holds only until the next mark is appended to the same vector.
template <typename Mark>
Mark& appendMark(ControlScan& scan, std::vector<Mark>& marks, std::string_view name)
{
    scan.require(marks.size() < kMostGridMarks, format("Error, too many %s data sets\n", name));
    return marks.emplace_back();
}

std::string markError(std::string_view name, std::size_t number)
{
    return format("%s, data set no: %d\n", inputError(name), number);
}

void requireMarkedNode(ControlScan& scan, Column node, std::string message)
{
    // Index 0 is accepted here, unlike for walls.
    scan.requireOfGrid(
        [node, &grid = scan.grid] {
            return indices(0, grid.xnumber).contains(node.i) && indices(0, grid.ynumber).contains(node.j);
        },
        std::move(message));
}

void readFixedNode(ControlScan& scan)
{
    FixedNode& node = appendMark(scan, scan.settings.fixedNodes, "W 6");
    scan.requireValues("i, j", node.iFast, node.jFast);
    requireMarkedNode(scan, {node.iFast, node.jFast}, markError("W 6", scan.settings.fixedNodes.size()));
}

void readAttraction(ControlScan& scan)
{
    AttractData& attraction = appendMark(scan, scan.settings.Attract, "W 7");
    scan.requireValues("type, i, j, amp, decay", attraction.type, attraction.i, attraction.j, attraction.amp,
                       attraction.decay);
    const std::string error = markError("W 7", scan.settings.Attract.size());
    scan.require(indices(0, 3).contains(attraction.type), error);
    requireMarkedNode(scan, {attraction.i, attraction.j}, error);
}

} // namespace

void readW(ControlScan& scan, int number)
{
    switch (number) {
    case 2:
        return readBackwaterSections(scan);
    case 3:
        return readJoints(scan);
    case 4:
        return readWall(scan);
    case 6:
        return readFixedNode(scan);
    case 7:
        return readAttraction(scan);
    default:
        return readPlainDataSet(scan, 'W', number);
    }
}

// Needs the grid sizes and ManArray beforehand, since each factor is written directly into the
// field. A count of zero or less reads nothing more, and a section named twice keeps its last
// factor.
void readManningBySection(ControlScan& scan)
{
    int count = 0;
    scan.requireValue(count, "the count", 1);
    for (int entry = 1, i = 0; entry <= count; ++entry) {
        scan.requireValue(i, format("cross-section %d", entry), 2 * entry);
        // Tested at once, because the next line uses i as an index.
        scan.require(indices(0, scan.grid.xnumber).contains(i), inputError("W 5") + ", wrong integer index");
        double& manning = scan.model.sections.ManArray(i);
        scan.requireValue(manning, format("the M of cross-section %d", i), 2 * entry + 1);
        scan.require(kManningLimits.contains(manning),
                     format("%s, i=%d\nManning's factor outside allowable range\n", inputError("W 5"), i));
    }
}

} // namespace juvor
