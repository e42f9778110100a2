/*
 * Computes the water surface and the mean area, radius, velocity and friction slope of the
 * cross-sections. layWaterSurface starts from the known outlet level and works upstream, solving
 * the upper level of one reach after another by iterating its friction slope, and then moves the
 * grid to the resulting surface in a second pass. measureConduit takes the same values from the
 * nodes without moving them. Both leave their results in Sections at the cross-sections;
 * averageOverCells then replaces these in place by means over the cells, so it must run after them
 * and once only.
 */
#include "core/grid/cross_sections.h"

#include "core/base/log.h"
#include "core/base/status.h"
#include "core/grid/corners.h"
#include "core/grid/node_levels.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

constexpr double kGuard = 1e-10;        ///< keeps a divisor off zero
constexpr double kShallowest = 0.1;     ///< m; the bed of a shallower column is moved
constexpr double kShortestReach = 1e-5; ///< m
constexpr double kRunawayLevel = 1e100; ///< m
constexpr int kMostIterations = 99;

/// The sum of term(right node, left node, plan distance between them) across cross-section i.
template <typename Term>
double sumAcross(const Grid& grid, int i, const Term& term)
{
    double sum = 0.0;
    for (int j = 1; j < grid.ynumber; ++j)
        sum += term(Column{i, j}, Column{i, j + 1}, planDistance(grid, {i, j}, {i, j + 1}));
    return sum;
}

/// The area between the bed and a horizontal water level, m2.
double wetArea(const Grid& grid, int i, double level)
{
    // Depth is cut off at zero node by node, so a strip with one dry node counts as a triangle
    // over its full width: depths of 2 m and 0 over 10 m give 10 m2.
    const auto depth = [&](Column node) { return std::max(level - grid.zval(node, 1), 0.0); };
    return sumAcross(grid, i, [&](Column right, Column left, double width) {
        return 0.5 * (depth(right) + depth(left)) * width;
    });
}

/// The area between the bed and the top nodes, m2. In a conduit the columns of G 2 do not count.
double gridArea(const Grid& grid, const Settings& settings, int i)
{
    return sumAcross(grid, i, [&](Column right, Column left, double width) {
        const bool isBlocked = !settings.isOpenChannel() && isBlockedAhead(settings, i, right.j);
        return isBlocked ? 0.0 : 0.5 * (grid.depth(right) + grid.depth(left)) * width;
    });
}

/// The length of node level k across the section, wet or dry, m. Side walls are not counted.
double perimeter(const Grid& grid, int i, int k)
{
    return sumAcross(grid, i, [&](Column right, Column left, double) {
        return length(grid.node(left, k) - grid.node(right, k));
    });
}

double criticalArea(const Grid& grid, const Settings& settings, int i)
{
    // At critical flow Q^2 B / (g A^3) = 1, solved here for A. B is the straight plan distance
    // between the end nodes, whether or not they are wet. A discharge of 10 m3/s over 20 m gives
    // about 5.9 m2.
    const double width = planDistance(grid, {i, 1}, {i, grid.ynumber});
    return std::pow(square(settings.discharge) * width / kGravity, 0.33333);
}

void setSectionValues(const Grid& grid, const Settings& settings, int i, double area, Sections& sections)
{
    // The roof counts as wetted in a conduit, while an open surface adds no friction. A dry
    // section gets radius 0, which solveReach tests for, and the guard keeps its velocity finite.
    const double roof = settings.isOpenChannel() ? 0.0 : perimeter(grid, i, grid.znumber);
    sections.radius(i) = area / (perimeter(grid, i, 1) + roof + kGuard);
    sections.avvelocity(i) = settings.discharge / (area + kGuard);
}

/// Takes the section values from the nodes as they stand, and returns the area.
double measureSection(const Grid& grid, const Settings& settings, int i, Sections& sections)
{
    const double area = gridArea(grid, settings, i);
    if (area <= 0.0)
        fail(Exit::FileOrMemory, format(" Error in geometry, cross-section i=%d has no flow area\n", i));
    setSectionValues(grid, settings, i, area, sections);
    return area;
}

double meanOf(const Field1& values, int a, int b)
{
    return 0.5 * (values(a) + values(b));
}

/// A conduit has the coefficient of its inflow throughout.
double manningAt(const Settings& settings, const Sections& sections, int i)
{
    return sections.ManArray(settings.isOpenChannel() ? i : 0);
}

double frictionSlope(const Settings& settings, const Sections& sections, int a, int b)
{
    // Manning's formula solved for the slope, V^2 / (M^2 R^(4/3)), with the product of the two end
    // coefficients as M^2. The coefficient divides, so a larger one means a smoother bed: V = 1, R
    // = 1 and 50 at both ends give 0.0004.
    const double smoothness = manningAt(settings, sections, a) * manningAt(settings, sections, b);
    return square(meanOf(sections.avvelocity, a, b)) /
           (smoothness * std::pow(meanOf(sections.radius, a, b), 1.333) + kGuard);
}

void copyEndsToGhosts(const Grid& grid, Field1& values)
{
    // Lets loops that pair section i with i - 1 start at i = 1; the first pair then consists of
    // section 1 twice.
    values(0) = values(1);
    values(grid.xnumber + 1) = values(grid.xnumber);
}

/// Puts the top nodes of cross-section i at the water level, keeping every column wet. Returns the area.
double flood(const Settings& settings, int i, double level, Grid& grid, Sections& sections)
{
    const double leastDepth = settings.FillCriteria >= 0.01 ? settings.FillCriteria : kShallowest;
    for (int j = 1; j <= grid.ynumber; ++j) {
        double& bed = grid.zval(i, j, 1);
        // This changes the bed in the grid for good. At a level of 10 m with the default least
        // depth, beds at 9.95 m and at 12 m both go to 9.9 m, so banks above the water are lowered
        // too.
        if (bed > level - kShallowest)
            bed = level - leastDepth;
        spreadLevels(grid, settings, {i, j}, level - bed);
    }
    return measureSection(grid, settings, i, sections);
}

/// The stretch between two successive cross-sections of the backwater computation.
struct Reach {
    int upper = 0;
    int lower = 0;
};

/// From the outlet upstream.
std::vector<Reach> reachesOf(const Grid& grid, const Settings& settings)
{
    // With 20 cross-sections, the list 1, 8, 20 gives the reaches 8-20 and 1-8. The outlet is
    // dropped once because it is the lower end of the first reach anyway; an empty list gives no
    // reaches.
    std::vector<int> listed = settings.initarray;
    if (!listed.empty() && listed.back() == grid.xnumber)
        listed.pop_back();
    std::vector<Reach> reaches;
    for (int lower = grid.xnumber; !listed.empty(); listed.pop_back()) {
        reaches.push_back({listed.back(), lower});
        lower = listed.back();
    }
    return reaches;
}

/// Distances and levels along the channel are measured on the middle row.
Column middleNode(const Grid& grid, int i)
{
    // With 5 nodes across this is node 3.
    return {i, grid.ynumber / 2 + 1};
}

double lengthOf(const Grid& grid, Reach reach)
{
    return planDistance(grid, middleNode(grid, reach.upper), middleNode(grid, reach.lower));
}

void checkReach(const Grid& grid, Reach reach)
{
    // A reach needs length, since its rise in level is slope times length. The repeated section is
    // tested first: its length of 0 would otherwise be reported as two sections in one place.
    if (reach.upper == reach.lower) {
        setMessage(format(" Crossnr=crossfor for i=%d", reach.upper));
        logText("Error in initiation of water surface,  Crossnr=crossfor for i=d\n");
        throw FatalError(Exit::FileOrMemory, format("Error in initiation of water surface,  Crossnr=crossfor "
                                                    "for i=%d: W 2 lists this cross-section twice",
                                                    reach.upper));
    }
    if (lengthOf(grid, reach) < kShortestReach) {
        showMessage(" Errror in initating velocities");
        fail(Exit::FileOrMemory, " Error in initiating velocities\n",
             format("W 2, cross-sections %d and %d in one place", reach.upper, reach.lower));
    }
}

/// The state of the iteration at the upper end of a reach.
struct Estimate {
    double level = 0.0; ///< m
    double area = 0.0;  ///< m2, at the level before
};

// One step of the iteration: takes the section values at the given level, derives a slope from
// them and returns the level that this slope implies. It overwrites the radius, velocity and grade
// of the upper section, and relies on those of the lower one being final.
Estimate improve(const Settings& settings, Reach reach, double level, Grid& grid, Sections& sections)
{
    const auto [upper, lower] = reach;
    const double area = wetArea(grid, upper, level);
    const double critical = criticalArea(grid, settings, upper);
    // Recovers the area from the velocity by undoing setSectionValues. This also returns the
    // critical area where the lower section was set to it, which measuring the nodes would not.
    const double lowerArea = settings.discharge / (sections.avvelocity(lower) + kGuard);
    double& grade = sections.grade(upper);

    // The upper section is at or below its critical area while the lower one is above its own, so
    // the upper level is set by critical flow and not by friction from downstream.
    if (area <= critical && lowerArea > criticalArea(grid, settings, lower)) {
        logText("Critical level:area,critarea,crossnr=%e %e %d\n", area, critical, upper);
        setSectionValues(grid, settings, upper, critical, sections);
        grade = frictionSlope(settings, sections, upper, lower);
        const Column middle = middleNode(grid, upper);
        // Scales the middle depth by the root of the area ratio, as if area grew with the square
        // of depth: a critical area four times the present one doubles the depth.
        return {grid.zval(middle, 1) + std::sqrt(critical / (area + kGuard)) * grid.depth(middle), critical};
    }
    setSectionValues(grid, settings, upper, area, sections);
    // Averaging with the slope of the step before damps swings between too high and too low a
    // level. From the initial 0, a constant friction slope of 0.002 is approached as 0.001, 0.0015
    // and so on.
    grade = 0.5 * grade + 0.5 * frictionSlope(settings, sections, upper, lower);
    return {grade * lengthOf(grid, reach) + grid.zval(middleNode(grid, lower), grid.znumber), area};
}

std::string describeSlope(const Sections& sections, int i)
{
    return format("Crossnr = %d, grade = %e\n", i, sections.grade(i));
}

std::string describeLevel(const Sections& sections, int i, double level)
{
    return format("Radius = %e, height = %e\n", sections.radius(i), level);
}

[[noreturn]] void failForDrySection(const Sections& sections, Reach reach, Estimate estimate)
{
    setMessage("Error for v-init     ");
    fail(Exit::Refused,
         format("Error in initiation of velocities-1\n%sarea = %e, midvelo = %e\n%s",
                describeSlope(sections, reach.upper), estimate.area,
                meanOf(sections.avvelocity, reach.upper, reach.lower),
                describeLevel(sections, reach.upper, estimate.level)),
         format("W 2, cross-section %d falls dry", reach.upper));
}

/// Iterates the friction slope of a reach from a first guess of its upper level, and returns that level.
double solveReach(const Settings& settings, Reach reach, double guess, Grid& grid, Sections& sections)
{
    const int upper = reach.upper;
    // The damping in improve reads this value, so one left from an earlier run would bias the
    // first steps.
    sections.grade(upper) = 0.0;
    Estimate estimate{.level = guess};
    int iteration = 1;
    for (; iteration <= kMostIterations; ++iteration) {
        const double before = estimate.level;
        estimate = improve(settings, reach, before, grid, sections);
        // improve reads this node again: in the next step for the critical depth, and in the next
        // reach upstream as the level of its lower end.
        grid.zval(middleNode(grid, upper), grid.znumber) = estimate.level;
        // Once below the bed, the critical level moves further away with every step.
        if (sections.radius(upper) <= 0.0 || estimate.level < -kRunawayLevel)
            failForDrySection(sections, reach, estimate);
        if (std::abs(estimate.level - before) < settings.convergence)
            break;
    }

    // Not fatal: the last estimate stands and the next reach upstream builds on it.
    if (iteration >= kMostIterations) {
        logText("Non-convergence in initiation of velocities, after %ld iterations\n"
                "The following values assumed for section %d:\n%s%sdistance = %e\n",
                iteration, upper, describeSlope(sections, upper),
                describeLevel(sections, upper, estimate.level), lengthOf(grid, reach));
        setMessage("Warning in initating velocities");
    }
    logText("Loop1,iter,area,radius,velocity,waterlevel: %ld %e %e %e %e\n", iteration, estimate.area,
            sections.radius(upper), sections.avvelocity(upper), estimate.level);
    return estimate.level;
}

/// Lays a straight water surface with the reach's slope through its cross-sections.
void floodReach(const Settings& settings, Reach reach, Grid& grid, Sections& sections)
{
    const double grade = sections.grade(reach.upper);
    // The lower section is left out because it already has its level, from the reach downstream or
    // from the outlet. Its top nodes are the base for the slope: 0.001 over 200 m puts a section
    // 0.2 m higher.
    for (int i = reach.lower - 1; i >= reach.upper; --i) {
        const double level =
            grade * lengthOf(grid, {i, reach.lower}) + grid.zval(reach.lower, 2, grid.znumber);
        sections.grade(i) = grade;
        // Measures the section again from the moved nodes, which replaces the radius and velocity
        // that the iteration left there.
        const double area = flood(settings, i, level, grid, sections);
        if (settings.debugging == 'D')
            logText("i=%d radius=%e vvelocity=%e area=%e\n", i, sections.radius(i), sections.avvelocity(i),
                    area);
        logText("Waterlevel = %lf meters for cross-section i = %d\n", level, i);
    }
}

} // namespace

void layWaterSurface(const Settings& settings, Grid& grid, Sections& sections)
{
    // The outlet comes first, since the first reach needs its level and its velocity.
    flood(settings, grid.xnumber, settings.level, grid, sections);

    const std::vector<Reach> reaches = reachesOf(grid, settings);
    double level = grid.zval(grid.xnumber, 2, grid.znumber);
    for (const Reach reach : reaches) {
        checkReach(grid, reach);
        level = solveReach(settings, reach, level, grid, sections);
    }
    // A separate pass, because flood moves beds and overwrites the section values that solveReach
    // uses for the next reach upstream. It keeps the order from the outlet, as each reach starts
    // from the flooded top nodes of its lower end.
    for (const Reach reach : reaches)
        floodReach(settings, reach, grid, sections);

    // Sections above the uppermost listed one keep their nodes and are only measured; without
    // reaches, that is every section but the outlet.
    const int uppermost = reaches.empty() ? grid.xnumber : reaches.back().upper;
    for (int i = 1; i < uppermost; ++i)
        measureSection(grid, settings, i, sections);
}

void measureConduit(const Grid& grid, const Settings& settings, Sections& sections)
{
    for (int i = 1; i <= grid.xnumber; ++i) {
        const double area = measureSection(grid, settings, i, sections);
        logText("i=%d radius=%lf avvvelocity=%lf area=%lf\n", i, sections.radius(i), sections.avvelocity(i),
                area);
    }
    // The ghosts must be filled before the slopes, because the slope at i = 1 reads section 0.
    copyEndsToGhosts(grid, sections.radius);
    copyEndsToGhosts(grid, sections.avvelocity);
    for (int i = 1; i <= grid.xnumber; ++i)
        sections.grade(i) = frictionSlope(settings, sections, i - 1, i);
}

void averageOverCells(const Grid& grid, const Settings& settings, Sections& sections)
{
    Field1& velocity = sections.avvelocity;
    Field1& radius = sections.radius;
    Field1& grade = sections.grade;
    copyEndsToGhosts(grid, velocity);
    copyEndsToGhosts(grid, radius);
    // Runs downwards because the means replace their own input: cell i still needs the untouched
    // value of section i - 1. Velocities 1, 2, 3 become 1, 1.5, 2.5; upwards, the last would be
    // 2.25.
    for (int i = grid.xnumber; i >= 1; --i) {
        velocity(i) = meanOf(velocity, i, i - 1);
        radius(i) = meanOf(radius, i, i - 1);
        // Manning's formula again, now with the cell's own means, which are already in place at
        // this point. It replaces any slope from the backwater iteration.
        grade(i) =
            square(velocity(i) / (manningAt(settings, sections, i) * std::pow(radius(i), 0.6667) + kGuard));
        if (!settings.isOpenChannel())
            logText("i=%d V=%lf rad=%lf grad=%e\n", i, velocity(i), radius(i), grade(i));
        else if (settings.debugging == 'D')
            logText("i=%d V=%e rad=%e grad=%e\n", i, velocity(i), radius(i), grade(i));
    }
    // The end cells have changed, so their ghosts are renewed. The velocity is left out and keeps
    // the values of the end sections in its ghosts.
    copyEndsToGhosts(grid, radius);
    copyEndsToGhosts(grid, grade);
}

bool isBlockedAhead(const Settings& settings, int i, int j)
{
    // Cell i lies between sections i - 1 and i, so blocked cells 5 to 7 touch sections 4 to 7;
    // hence the lower limit is one less.
    return Range{settings.iblok1 - 1, settings.iblok2}.contains(i) &&
           Range{settings.jblok1, settings.jblok2}.contains(j);
}

} // namespace juvor
