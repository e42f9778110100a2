#pragma once

#include "core/base/field.h"
#include "core/base/numbers.h"
#include "core/base/output_file.h"
#include "core/model/settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The state of a model, in groups.
///
/// Nodes are numbered 1..n in each direction, with k = 1 at the bed. Cell (i, j, k) lies between the nodes
/// i-1..i, j-1..j and k-1..k, so the unknowns are the cells 2..n; the ghost cells 1 and n+1 hold boundary
/// values. A face has the index of the cell below it. Every field runs over 0..n+2 in each of its directions.
namespace juvor {

using Flags3 = Field<std::int8_t, 3>;

struct Grid {
    int xnumber = 0, ynumber = 0, znumber = 0; ///< nodes along i, j and k

    Field2 xval, yval; ///< plan position of a node, m
    Field3 zval;       ///< level of a node, m
    Field3 Xc, Yc;     ///< plan position by level, for drawing; differs from xval, yval only with "XCYC"

    Box nodes() const { return {{1, xnumber}, {1, ynumber}, {1, znumber}}; }
    Box cells() const { return {{2, xnumber}, {2, ynumber}, {2, znumber}}; }
    Box cellsAndGhosts() const { return {{1, xnumber + 1}, {1, ynumber + 1}, {1, znumber + 1}}; }

    Vector3 node(Column c, int k) const { return {xval(c), yval(c), zval(c, k)}; }
    double depth(Column node) const { return zval(node, znumber) - zval(node, 1); }

    /// The mean of the four bed nodes of a column of cells.
    Vector3 bedCentre(Column c) const
    {
        return 0.25 *
               (node({c.i - 1, c.j - 1}, 1) + node({c.i, c.j - 1}, 1) + node({c.i - 1, c.j}, 1) + node(c, 1));
    }
};

/// What follows from the nodes (metric, smetric).
struct Geometry {
    Field3 m_dist_x, m_dist_y, m_dist_z; ///< half length of a cell along i, j, k; m
    Field3 m_ar_x, m_ar_y, m_ar_z;       ///< area of an i-, j-, k-face; m2
    Field<Vector3, 2> m_vec_x, m_vec_y;  ///< unit normal of an i-, j-face: horizontal, the same on all levels
    Field<Vector3, 3> m_vec_z;           ///< unit normal of a k-face
    Field2 m_armap;                      ///< plan area of a column, m2
    Field2 blevel;                       ///< half height of the bed cell, m
    Field2 dx1, dy1, dx2, dy2;           ///< change of x and y across a cell along i (1) and j (2), m
    Field3 dz1, dz2, dz3;                ///< change of z across a cell along i, j, k; m

    double volume(int i, int j, int k) const { return 2.0 * m_dist_z(i, j, k) * m_armap(i, j); }
};

/// The columns beside a column, and those beyond them, in its own block or across a link.
/// e is towards i-1, s towards j-1 and n towards j+1; the neighbours towards i+1 are never linked.
struct Neighbours {
    Column e, ee, s, ss, n, nn;
};

/// The links between blocks (MultiBlockInit). A column with i = 0 means no link.
struct Blocks {
    /// What a cell in the first column of an added block has in place of its neighbours i-1 and i-2.
    struct HostLink {
        Column host;
        Column behind;
    };

    Field<HostLink, 2> Pi1MultiBlock;
    Field<Column, 1> Pj1MultiBlock;  ///< the added cell beyond the right bank of host cell (i, 2)
    Field<Column, 1> Pj2MultiBlock;  ///< the added cell beyond the left bank of host cell (i, ynumber)
    Field<int, 1> ISkjotMB;          ///< 1 for the last cell column before an added block
    Field<Neighbours, 2> neighbours; ///< of every column of unknowns, with the links resolved

    bool hasHost(int i, int j) const { return Pi1MultiBlock(i, j).host.i != 0; }
};

/// One-dimensional values by cross-section, from the start state.
struct Sections {
    Field1 ManArray;   ///< Manning-Strickler coefficient
    Field1 avvelocity; ///< mean velocity, m/s
    Field1 radius;     ///< hydraulic radius, m
    Field1 grade;      ///< friction slope
};

struct Walls {
    Flags3 WallI, WallJ, WallK; ///< 1: a wall on the face towards the lower index; -1: towards the higher
    Flags3 Wall;                ///< the faces of a cell that walls close, a bit for each; 0 without walls
    Flags3 OBlok;               ///< 1 for an active cell, 0 inside an outblocked box
    Field<int, 2> twoD;         ///< 0 for a column treated as two-dimensional
    Field2 Xks;                 ///< bed roughness, m
    Field<std::array<double, 4>, 2> LevPorosBed; ///< ascending levels of the porous layer, m; option P only
    Field<std::array<double, 4>, 2> PorosityBed; ///< the porosity at each of them
};

struct Flow {
    Field3 xvel, yvel, zvel;    ///< m/s
    Field3 Pres;                ///< Pa
    Field3 kinen;               ///< turbulent kinetic energy, m2/s2
    Field3 epsilon;             ///< its dissipation, m2/s3
    Field3 flow1, flow2, flow3; ///< mass flux through an i-, j-, k-face towards the higher index, kg/s
    Field3 gama;                ///< viscosity of the equation last assembled, kg/(m s)
    Field3 diff;                ///< diffusivity of sediment, m2/s
    Field2 bedshear;            ///< N/m2
    Field2 psc;                 ///< pressure at a surface node, Pa

    /// (joint, q, j, k), for the face at the end of the block before the joint. q = 0: the mass flux towards
    /// the higher index, kg/s; q = an equation number: what entering water adds to that equation.
    Field<double, 4> MBFlow;

    Field3 xvel_old, yvel_old, zvel_old, kinen_old, epsilon_old; ///< at the start of a time step

    Vector3 velocity(int i, int j, int k) const { return {xvel(i, j, k), yvel(i, j, k), zvel(i, j, k)}; }
    Vector3 velocity(Cell c) const { return velocity(c.i, c.j, c.k); }
    void setVelocity(Cell c, Vector3 velocity)
    {
        xvel(c) = velocity.x, yvel(c) = velocity.y, zvel(c) = velocity.z;
    }
};

/// The discrete equation being assembled: wap f = sum of coefficient times neighbour + source.
/// The neighbours are e = i-1, w = i+1, s = j-1, n = j+1, b = k-1 and t = k+1.
/// The sediment equation borrows the horizontal coefficients and the source.
struct DiscreteEquation {
    int Equation = 0;           ///< its number; 0 before the first flow computation
    bool holdsSediment = false; ///< no flow computation has run since the sediment coefficients were built

    Field3 ae, aw, as, an, wab, wat;
    Field3 aee, aww, ass, ann, abb, att; ///< two cells away; only with second-order upwinding
    Field3 wap, source;

    Field3 f;       ///< the pressure correction, Pa
    Field3 invAP;   ///< 1 / wap of the u equation
    Field3 invAPC;  ///< 1 / (wap - neighbour coefficients) of the u equation; SIMPLEC only
    Field3 invFlow; ///< 1 / mass flux through the cell; only with a negative RelaxRhieChow
};

/// The columns whose bed cell is thinner than the wall law needs for their roughness.
struct ThinBedCells {
    int columns = 0;
    double leastHeight = 0.0; ///< of a bed cell that would do for all of them, m

    friend bool operator==(const ThinBedCells&, const ThinBedCells&) = default;
};

/// Where the flow iteration stands.
struct Iteration {
    long Iter = 0;
    PerEquation<double> MaxResidual{};  ///< normalised
    PerEquation<double> NormResidual{}; ///< what the residuals are divided by
    double relaxVelocity = 0.0, relaxPressure = 0.0, relaxK = 0.0, relaxEpsilon = 0.0;

    bool FlagInitialized = false;     ///< the flow field has been computed or read
    bool FlagGridChange = false;      ///< nodes have moved since the last inner iteration
    bool FlagFlowParamChange = false; ///< settings have changed since the last inner iteration

    ThinBedCells thinBedLogged;          ///< as the log last named them
    int largeResidualsListed = 0;        ///< cells that the log has listed with a large residual in this run
    bool layersWithoutDragNoted = false; ///< porous layers of one cell have been looked for
};

/// The vectors are indexed by size, 1..lnumber.
struct Sediment {
    /// Volume fractions. Size 0 is the sum; level 0 holds a column's equilibrium bed concentration.
    std::vector<Field3> conc;
    std::vector<Field3> conc_old;   ///< at the start of a time step; time-dependent run only
    std::vector<Field3> at, ab, ap; ///< vertical and centre coefficients, m3/s; no size 0
    std::vector<Field3> catt, cabb; ///< two cells away; only with second-order upwinding; no size 0

    std::vector<Field2> bedgrain;     ///< volume fraction in the bed surface
    std::vector<Field2> bedlevchange; ///< m; size 0 is what the next bed update applies
    Field2 BedMove;                   ///< bed change of the last computation, m
    Field2 bedslope_correction;       ///< factor on the critical shear stress
    Field<int, 2> intBedSediment;     ///< the bed sample of a column

    /// Of the runs in time: 1 where the bed was not full when the first of them began. Such a column gives
    /// off no more than has settled on it since, by size, m.
    Field<int, 2> holdsOnlySettled;
    std::vector<Field2> settledInTime;

    double stime = 0.0; ///< length of the quasi-steady step, or the time simulated; s
    /// m3 of deposit that the quasi-steady steps of a reservoir filling have passed over the edge of the grid
    double depositOverEdge = 0.0;

    bool isSetUp = false;
    bool secondOrder = false; ///< the scheme of the last set-up, whatever has become of SedimentScheme since
};

struct Model {
    Settings settings;
    Display display;
    Grid grid;
    Geometry geometry;
    Blocks blocks;
    Sections sections;
    Walls walls;
    Flow flow;
    DiscreteEquation equation;
    Iteration iteration;
    Sediment sediment;

    /// The last file that could not be written while the computation went on.
    std::optional<WriteError> lostFile;

    /// Where each G 7 record stands in "control", as Scanner::place gives it; empty for a model of no file.
    std::vector<std::string> boundaryPlaces;
};

} // namespace juvor
