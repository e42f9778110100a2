#pragma once

#include "core/base/index.h"

#include <array>
#include <cstddef>

/// The records of the control file. Messages number them from 1; index ranges include both ends.
namespace juvor {

inline constexpr std::size_t kMostRecords = 19;      ///< in IO, MInit, VolSource, SedSource and OutBlock
inline constexpr std::size_t kMostWallsOrDumps = 29; ///< in MWall and DebugDump
inline constexpr std::size_t kMostGridMarks = 199;   ///< in Attract and among the fixed nodes

/// G 7: faces through which water enters or leaves.
struct IOData {
    static constexpr int kInflow = 0;
    static constexpr int kOutflow = 1;
    static constexpr int kFirstJointSide = 11;

    int type = 0;
    int side = 0;           ///< 1, 2, 3 the low end of i, j, k; -1, -2, -3 the high end; 10 + b the joint b
    int a1 = 0, a2 = 0;     ///< the first of the two indices along the side, in the order i, j, k
    int b1 = 0, b2 = 0;     ///< the second
    int paralell = 0;       ///< direction: 0 along the face normal, 1 along the grid lines, 2 the unit vector
    int update = 0;         ///< 1: an outflow follows the computed profile
    double discharge = 0.0; ///< m3/s
    double unit1 = 0.0, unit2 = 0.0, unit3 = 0.0; ///< a component above 1 counts as not given

    bool isJoint() const { return side >= kFirstJointSide; }
    int joint() const { return side - kFirstJointSide + 1; }

    bool operator==(const IOData&) const = default;
};

/// The cells that a record applies to.
struct CellRanges {
    int i1 = 0, i2 = 0, j1 = 0, j2 = 0, k1 = 0, k2 = 0;

    Box box() const { return {{i1, i2}, {j1, j2}, {k1, k2}}; }

    bool operator==(const CellRanges&) const = default;
};

/// G 8: start velocities, m/s. The box may reach beyond the grid.
struct MInitData : CellRanges {
    double u = 0.0, v = 0.0, w = 0.0;

    bool operator==(const MInitData&) const = default;
};

/// G 10 and G 11: drag.
struct VolSourceData : CellRanges {
    double coeff = 0.0;
    double linfactor = 2.0;

    bool operator==(const VolSourceData&) const = default;
};

/// G 12: sediment in the water that enters through a joint.
struct SedSourceData {
    int block = 0;
    std::array<double, 11> conc{}; ///< volume fraction by size, from 1

    bool operator==(const SedSourceData&) const = default;
};

/// G 13: cells taken out of the computation.
struct OutBlockData : CellRanges {
    int type = 0; ///< walls: 0 none, 1 on the four sides, 2 also on top, 3 also below

    bool operator==(const OutBlockData&) const = default;
};

/// G 14: a cell whose equation is logged.
struct DebugDumpData {
    int eq = 0;
    int i = 0, j = 0, k = 0;

    bool operator==(const DebugDumpData&) const = default;
};

/// W 4: a wall added or removed.
struct MWallData {
    int dir = 0;                        ///< 1, 2, 3: a wall across i, j, k
    int posneg = 0;                     ///< the wall flag
    int node = 0;                       ///< cell index in that direction
    int a1 = 0, a2 = 0, b1 = 0, b2 = 0; ///< the two other indices, in the order i, j, k

    bool operator==(const MWallData&) const = default;
};

/// W 7: an attraction of the elliptic grid generator.
struct AttractData {
    int i = 0, j = 0;
    int type = 0; ///< 0, 1 a point acting on i, j; 2, 3 a line acting on i, j
    double amp = 0.0;
    double decay = 0.0; ///< per index step

    bool operator==(const AttractData&) const = default;
};

/// W 6: a node that the grid generators leave in place.
struct FixedNode {
    int iFast = 0, jFast = 0;

    bool operator==(const FixedNode&) const = default;
};

/// B: a plan box of columns whose bed is a sample.
struct BedSampleArea {
    int sample = 0;
    CellRanges columns; ///< only i and j

    bool operator==(const BedSampleArea&) const = default;
};

/// H: the colour classes of one plotted variable.
struct BioData {
    std::array<double, 21> limit{};
    std::array<int, 21> colour{};  ///< 0..16
    std::array<int, 21> pattern{}; ///< 0..16
    int count = 0;

    bool operator==(const BioData&) const = default;
};

} // namespace juvor
