/*
 * Builds the flow state from which a computation starts: water levels, cell geometry, velocities,
 * diffusivity and bed shear. An open channel and a closed conduit have their own entry routines,
 * which both end in setStartFlow. The order of calls matters: levels are laid before the geometry
 * is measured from them, and the depth checks stand ahead of setStartFlow, which takes logarithms
 * of the heights they test. Within setStartFlow the velocities are set along x first and turned
 * into the inflow direction afterwards.
 */
#include "core/grid/start_state.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/bed_update.h"
#include "core/grid/corners.h"
#include "core/grid/cross_sections.h"
#include "core/grid/metric.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

constexpr double kDiffusivityFactor = 0.11; ///< times shear velocity and depth
constexpr double kLowestCentre = 1e-7;      ///< m above the bed

/// The unknowns and the inflow ghost cells.
Box startCells(const Grid& grid)
{
    return {grid.nodes().i, grid.cells().j, grid.cells().k};
}

void announce(std::string_view step)
{
    setProgram(step);
    showMessage("Initializing flow parameters");
    logText(" In initial - velocity \n\n");
}

void requireDischarge(const Settings& settings)
{
    // A negative discharge is refused with the same message as a missing one.
    if (settings.discharge <= 0.0)
        fail(Exit::Refused, "Error, no discharge: W 1 is missing in control\n");
}

void copyLevelsToGhosts(Grid& grid)
{
    // These are copies that do not follow later movements of the nodes, so they are made after the
    // last change of the levels.
    copyNodeLevels(grid, 1, 0);
    copyNodeLevels(grid, grid.xnumber, grid.xnumber + 1);
}

void measureCells(Model& model)
{
    logText("Before calling metric\n");
    metric(model.grid, model.settings, model.geometry);
}

void layWaterLevels(Model& model)
{
    layWaterSurface(model.settings, model.grid, model.sections);
    measureCells(model);
}

/// The height of the centre of cell k above the bed, m.
double centreHeight(const Grid& grid, const Corners& corners, int k)
{
    // The mean of the lower and upper level of the cell, less the bed level. With levels 1 to 3 at
    // 10, 10.4 and 11 m, the centre of cell 3 lies 0.5 * (10.4 + 11) - 10 = 0.7 m above the bed.
    return 0.5 * (meanLevel(grid, corners, k - 1) + meanLevel(grid, corners, k)) -
           meanLevel(grid, corners, 1);
}

/// G 3 accepts two equal levels, and "XCYC" any.
void requireCellHeights(const Grid& grid)
{
    const auto isFlat = [&](int i, int j, int k) {
        const Corners corners = ownCorners({i, j});
        // Levels that fall count as flat too, not just equal ones.
        return meanLevel(grid, corners, k) <= meanLevel(grid, corners, k - 1);
    };
    if (const std::optional<Cell> cell = findCell(grid.cells(), isFlat))
        fail(Exit::FlatCell,
             format("Error, cell i=%d j=%d k=%d has no height: the levels of G 3 or XCYC must rise\n",
                    cell->i, cell->j, cell->k));
}

void requireDepth(const Grid& grid)
{
    forEachColumnInOrder(startCells(grid), [&](int i, int j) {
        const Corners corners = ownCorners({i, j});
        const double depth = meanLevel(grid, corners, grid.znumber) - meanLevel(grid, corners, 1);
        if (depth <= 0.0) {
            showMessage(" Error in geometry, island");
            fail(Exit::FileOrMemory,
                 format(" Error in geometry, island\n i=%d, j=%d, depth=%-4.2f\n", i, j, depth));
        }
        // The velocity profile takes the logarithm of this height, so a bed cell with practically
        // none has to end the run here.
        if (centreHeight(grid, corners, 2) <= kLowestCentre)
            fail(Exit::FlatCell, format("error in sixth loop initial-v:\ni=%d j=%d k=%d\n", i, j, 2),
                 "bed cell without height");
    });
    requireCellHeights(grid);
}

/// Gives cell column i a logarithmic profile, scaled to its mean velocity.
void setLogarithmicProfile(Model& model, int i)
{
    const Grid& grid = model.grid;
    const Sections& sections = model.sections;
    const Field3& faceArea = model.geometry.m_ar_x;
    Field3& xvel = model.flow.xvel;

    // Density times gravity times slope times radius, where slope and radius are each the mean of
    // the cross-sections at the two ends of the cell. The first cell column therefore reads
    // section 0.
    const double shear = kWaterDensity * kGravity * 0.5 * (sections.grade(i) + sections.grade(i - 1)) * 0.5 *
                         (sections.radius(i) + sections.radius(i - 1));
    if (model.settings.debugging == 'D')
        logText("Shear = %e for i = %d\n", shear, i);
    const double shearVelocity = std::sqrt(shear / kWaterDensity);
    // The sixth power makes this steep, hence the limits: a ManArray value of 52 gives 0.5^6 =
    // 0.0156 m, while 26 would give 1 m and is cut to 0.1 m.
    const double roughness =
        std::clamp(std::pow(26.0 / sections.ManArray(i), 6), 0.0001, 0.1); // Strickler, m

    const Box cells{{i, i}, grid.cells().j, grid.cells().k};
    double area = 0.0;
    double discharge = 0.0;
    forEachCellInOrder(cells, [&](int, int j, int k) {
        const double height = centreHeight(grid, ownCorners({i, j}), k);
        const double cellArea = 0.5 * (faceArea(i - 1, j, k) + faceArea(i, j, k));
        // The logarithmic law for a rough wall. Velocities are summed with their cell areas in the
        // same loop, to get the discharge this raw profile would carry.
        xvel(i, j, k) = shearVelocity * std::log(30.0 * height / roughness) / Xkappa;
        area += cellArea;
        discharge += cellArea * xvel(i, j, k);
    });

    // Brings the area-weighted mean to avvelocity. If the raw profile carries 8 m3/s through 10 m2
    // and the mean has to be 1.2 m/s, the factor is 1.2 * 10 / 8 = 1.5. The shear velocity cancels
    // out here, so the roughness alone decides the shape of the final profile; the raw discharge
    // must not be zero.
    const double korr = sections.avvelocity(i) * area / discharge;
    forEachCellInOrder(cells, [&](int, int j, int k) { xvel(i, j, k) *= korr; });
    logText(" i=%d, v=%e, rad=%e, korr=%e, wl. = %lf\n", i, sections.avvelocity(i), sections.radius(i), korr,
            grid.zval(i, grid.ynumber / 2, grid.znumber));
}

void setChannelVelocities(Model& model)
{
    for (int i = 1; i <= model.grid.xnumber; ++i)
        setLogarithmicProfile(model, i);

    const Settings& s = model.settings;
    // The blocked cells are emptied after the scaling, so the open cells are not sped up to make
    // good the lost discharge.
    const Box blocked{{s.iblok1, s.iblok2}, {s.jblok1, s.jblok2}, model.grid.cells().k};
    forEachCellInOrder(blocked, [&](int i, int j, int k) { model.flow.xvel(i, j, k) = 0.0; });
}

void setConduitVelocities(Model& model)
{
    forEachCell(startCells(model.grid), [&](int i, int j, int k) {
        // A conduit gets one uniform velocity per cross-section, without a profile over the depth.
        model.flow.xvel(i, j, k) = isBlockedAhead(model.settings, i, j) ? 0.0 : model.sections.avvelocity(i);
    });
}

/// The start velocities point along x; only the inflow follows its grid lines, unless option I is set.
void setDirections(Model& model)
{
    Flow& flow = model.flow;
    flow.yvel.fill(0.0);
    flow.zvel.fill(0.0);
    if (model.settings.FlagInflowDirection)
        return;
    forEachCellInOrder({{1, 1}, model.grid.cells().j, model.grid.cells().k}, [&](int i, int j, int k) {
        const Vector3 across = model.geometry.m_vec_y(2, j);
        // Turns the velocity at right angles to the face normal: with a normal of (-0.6, 0.8), a
        // velocity of 1 becomes (0.8, 0.6). The y component has to be computed first, because the
        // next statement overwrites the x velocity it is taken from.
        flow.yvel(i, j, k) = -flow.xvel(i, j, k) * across.x;
        flow.xvel(i, j, k) *= across.y;
    });
}

void setChannelDiffusivity(const Geometry& geometry, Column column, Range levels, double shearVelocity,
                           Field3& diff)
{
    constexpr double kBedZone = 0.3; // of the depth
    const Field3& halfHeight = geometry.m_dist_z;
    double depth = 0.0;
    // The cell heights are stored as halves, so each counts twice in the depth.
    for (int k = levels.first; k <= levels.last; ++k)
        depth += 2.0 * halfHeight(column, k);

    double height = halfHeight(column, levels.first);
    for (int k = levels.first; k <= levels.last; ++k) {
        const bool nearBed = height / (depth + 1e-10) <= kBedZone;
        const double damping = nearBed ? height / (3.33 * depth + 1e-10) : 1.0;
        diff(column, k) = kDiffusivityFactor * shearVelocity * depth * damping;
        // From one cell centre to the next it is half of this cell plus half of the one above. The
        // last round also reads the entry above levels.last, so the array has to reach that far.
        height += halfHeight(column, k) + halfHeight(column, k + 1);
    }
}

void setShearAndDiffusivity(Model& model)
{
    const Box cells = startCells(model.grid);
    forEachColumn(cells, [&](int i, int j) {
        const double radius = model.sections.radius(i);
        const double grade = model.sections.grade(i);
        // Slope and radius of section i alone are used here, not the mean with the section before
        // as in the velocity profile: this loop also covers the inflow ghost cells, where there is
        // no section before.
        const double shearVelocity = std::sqrt(kGravity * radius * grade);
        model.flow.bedshear(i, j) = kWaterDensity * kGravity * radius * grade;
        // In a conduit the radius stands in for the depth, and the value is the same over all
        // levels.
        if (model.settings.isOpenChannel())
            setChannelDiffusivity(model.geometry, {i, j}, cells.k, shearVelocity, model.flow.diff);
        else
            for (int k = cells.k.first; k <= cells.k.last; ++k)
                model.flow.diff(i, j, k) = kDiffusivityFactor * radius * shearVelocity;
    });
}

void setStartFlow(Model& model)
{
    logText("After calling gridchange/metric\n");
    averageOverCells(model.grid, model.settings, model.sections);
    logText("After fourth loop\n");
    if (model.settings.isOpenChannel())
        setChannelVelocities(model);
    else
        setConduitVelocities(model);
    setDirections(model);
    logText("After fifth loop\n");
    setShearAndDiffusivity(model);
    logText("End of initial\n\n");
    setMessage("Initiation terminated o.k");
}

} // namespace

void initial(Model& model)
{
    announce(" Initial - velocity ");
    requireDischarge(model.settings);
    layWaterLevels(model);
    if (hasBedLog()) {
        bed_logg(model);
        metric(model.grid, model.settings, model.geometry);
        // The replay changes the bed after the surface was laid, so surface and levels are laid
        // once more over the new bed.
        layWaterLevels(model);
    }
    copyLevelsToGhosts(model.grid);
    requireDepth(model.grid);
    setStartFlow(model);
}

void renewWaterLevels(Model& model)
{
    announce(" Initial - velocity ");
    layWaterLevels(model);
    copyLevelsToGhosts(model.grid);
    // The block links have to exist by now. That is why initial, which runs before they are made,
    // leaves this call to its caller.
    smetric(model.grid, model.blocks, model.geometry);
}

void initial_tunnel(Model& model)
{
    announce(" Initial - tunnel ");
    requireDischarge(model.settings);
    measureConduit(model.grid, model.settings, model.sections);
    measureCells(model);
    if (hasBedLog()) {
        bed_logg(model);
        metric(model.grid, model.settings, model.geometry);
    }
    copyLevelsToGhosts(model.grid);
    requireDepth(model.grid);
    if (model.settings.runLetters().find('R') == std::string_view::npos)
        setStartFlow(model);
}

} // namespace juvor
