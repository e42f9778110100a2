#include "core/terrain/bed_interpolation.h"

#include "core/base/fair_lock.h"
#include "core/base/log.h"
#include "core/base/output_file.h"
#include "core/base/status.h"
#include "core/grid/corners.h"
#include "core/terrain/survey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace juvor {
namespace {

/// Anticlockwise from the north-east, so that the quadrants q and q + 2 lie opposite each other.
constexpr std::array<Quadrant, 4> kQuadrants{{{true, true}, {false, true}, {false, false}, {true, false}}};

/// A node whose bed level is sought.
struct Node : Column {
    Vector3 position;
};

using NearestPoints = std::array<std::optional<SurveyPoint>, 4>;

NearestPoints nearestPoints(const Survey& survey, const Node& node)
{
    constexpr double kReach = 10'000.0; ///< m
    NearestPoints nearest;
    std::ranges::transform(kQuadrants, nearest.begin(), [&](Quadrant quadrant) {
        return survey.nearest(quadrant, node.position, kReach);
    });
    return nearest;
}

/// The level of a point that practically lies on the node.
std::optional<double> exactLevel(const NearestPoints& nearest, const Node& node)
{
    constexpr double kOnNode = 0.05; ///< m
    for (const int q : {3, 2, 1, 0})
        if (nearest[q] && planDistance(*nearest[q], node.position) < kOnNode)
            return nearest[q]->z;
    return std::nullopt;
}

/// The level of the nearest of the points found; of equally near ones, that of the first quadrant.
std::optional<double> nearestLevel(const NearestPoints& nearest, const Node& node)
{
    const SurveyPoint* found = nullptr;
    for (const std::optional<SurveyPoint>& point : nearest)
        if (point && (!found || planDistance(*point, node.position) < planDistance(*found, node.position)))
            found = &*point;
    return found ? std::optional(found->z) : std::nullopt;
}

/// Linear between the nearest points of opposite quadrants; the mean if both diagonals have them.
/// A node on the edge of the survey may have no such pair; it takes the level of its nearest point.
std::optional<double> levelFromNearest(const NearestPoints& nearest, const Node& node, std::string& log)
{
    const auto number = [&](int q) { return nearest[q] ? nearest[q]->number : 0; };
    appendFormat(log, "First: %6d %6d %6d %6d %6d %6d\n", node.i, node.j, number(0), number(1), number(2),
                 number(3));

    double sum = 0.0;
    int diagonals = 0;
    for (const int q : {1, 0}) {
        if (!nearest[q] || !nearest[q + 2])
            continue;
        const Vector3 north = *nearest[q];
        const Vector3 south = *nearest[q + 2];
        const double southDistance = planDistance(south, node.position);
        const double weight = southDistance / (southDistance + planDistance(north, node.position));
        sum += (1.0 - weight) * south.z + weight * north.z;
        ++diagonals;
    }
    if (diagonals > 0)
        return sum / diagonals;
    appendFormat(log, "Warning, null value first loop for i,j=%d %d\n", node.i, node.j);
    return nearestLevel(nearest, node);
}

/// How far the points that refine a node's level may lie from it, m. The node is not on a bank.
double searchRadius(const Grid& grid, Column node)
{
    const auto span = [&](Column a, Column b) {
        return square(grid.xval(a) - grid.xval(b)) + square(grid.yval(a) - grid.yval(b));
    };
    const auto [i, j] = node;
    if (i == 1 || i == grid.xnumber) {
        const int inner = i == 1 ? 2 : i - 1;
        return std::sqrt(span(node, {inner, j + 1}) + span(node, {inner, j - 1}));
    }
    return 0.5 * std::sqrt(span({i - 1, j - 1}, {i + 1, j + 1}) + span({i + 1, j - 1}, {i - 1, j + 1}));
}

/// The points of one quadrant within the radius.
struct Group {
    int count = 0;
    double sum = 0.0;
    double lowest = 10'000.0;

    void add(double level)
    {
        ++count;
        sum += level;
        lowest = std::min(lowest, level);
    }

    /// Half-way from the mean to the lowest point: the bed lies between the stones, not on them.
    double level() const { return 0.5 * (sum / count + lowest); }
};

using Groups = std::array<Group, 4>;

/// Points on the dividing lines are left out.
Groups groupsAround(const Survey& survey, Vector3 centre, double radius)
{
    Groups groups;
    for (const SurveyPoint& point : survey.within(radius, centre)) {
        if (point.x == centre.x || point.y == centre.y)
            continue;
        const Quadrant quadrant{.east = point.x > centre.x, .north = point.y > centre.y};
        groups[std::ranges::find(kQuadrants, quadrant) - kQuadrants.begin()].add(point.z);
    }
    return groups;
}

/// From the first pair of opposite groups with points, or else from all groups that have any.
std::optional<double> levelFromGroups(const Groups& groups, const Node& node, std::string& log)
{
    appendFormat(log, "Internal: %6d %6d %6d %6d %6d %6d\n", node.i, node.j, groups[0].count, groups[1].count,
                 groups[2].count, groups[3].count);
    for (const int q : {0, 1})
        if (groups[q].count > 0 && groups[q + 2].count > 0)
            return 0.5 * (groups[q].level() + groups[q + 2].level());

    double sum = 0.0;
    int filled = 0;
    for (const Group& group : groups)
        if (group.count > 0) {
            sum += group.level();
            ++filled;
        }
    if (filled == 0) {
        appendFormat(log, "Could not use internal intepolation for i,j=%d %d\n", node.i, node.j);
        return std::nullopt;
    }
    appendFormat(log, "Warning, using scewed value for i,j= %d %d\n", node.i, node.j);
    return sum / filled;
}

double bedLevel(const Grid& grid, Column column, const Survey& survey, std::string& log)
{
    const Node node{column, grid.node(column, 1)};
    const NearestPoints nearest = nearestPoints(survey, node);
    if (const std::optional<double> level = exactLevel(nearest, node)) {
        appendFormat(log, "Using exact value for %d %d: %f\n", node.i, node.j, *level);
        return *level;
    }
    // Without any point in reach the node keeps its level.
    const double estimate = levelFromNearest(nearest, node, log).value_or(grid.zval(column, 1));
    if (node.j == 1 || node.j == grid.ynumber)
        return estimate;
    const Groups groups = groupsAround(survey, node.position, searchRadius(grid, node));
    return levelFromGroups(groups, node, log).value_or(estimate);
}

/// Whether a position lies in the plan of a cell or on its edge, however the cell is shaped.
bool liesIn(const std::array<Vector3, 4>& round, Vector3 position)
{
    constexpr double kOnEdge = 1e-9; ///< of the edge's length
    bool inside = false;
    for (std::size_t n = 0; n < round.size(); ++n) {
        const Vector3 from = round[n];
        const Vector3 to = round[(n + 1) % round.size()];
        const Vector3 edge = to - from;
        const Vector3 offset = position - from;
        const double along = dot(offset, edge);
        if (std::abs(cross(edge, offset).z) <= kOnEdge * dot(edge, edge) && along >= 0.0 &&
            along <= dot(edge, edge))
            return true;
        if ((from.y > position.y) != (to.y > position.y) &&
            position.x < from.x + (position.y - from.y) * edge.x / edge.y)
            inside = !inside;
    }
    return inside;
}

Vector3 inPlan(Vector3 position)
{
    return {position.x, position.y, 0.0};
}

/// The points that lie in no cell of the grid, in the order of the file.
std::vector<SurveyPoint> pointsOutside(const Grid& grid, const Settings& settings, const Survey& survey)
{
    const std::vector<SurveyPoint> all = survey.within(std::numeric_limits<double>::infinity(), {});
    std::vector<bool> inGrid(all.size() + 1, false); // by number, from 1
    for (int i = 2; i <= grid.xnumber; ++i)
        for (int j = 2; j <= grid.ynumber; ++j) {
            std::array<Vector3, 4> round;
            std::ranges::transform(cornersAnticlockwise(cornersOf(grid, settings, {i, j})), round.begin(),
                                   [&](Column node) { return inPlan(grid.node(node, 1)); });
            const Vector3 centre = 0.25 * (round[0] + round[1] + round[2] + round[3]);
            double radius = 0.0;
            for (const Vector3& corner : round)
                radius = std::max(radius, length(corner - centre));
            constexpr double kMargin = 1e-6; // m, so that the corners themselves are in reach
            for (const SurveyPoint& point : survey.within(radius + kMargin, centre))
                if (!inGrid[point.number] && liesIn(round, inPlan(point)))
                    inGrid[point.number] = true;
        }
    std::vector<SurveyPoint> outside;
    for (const SurveyPoint& point : all)
        if (!inGrid[point.number])
            outside.push_back(point);
    return outside;
}

/// Points outside the grid count like all others, and a stray one can move a bank node by metres: the
/// monitor shows their count at once.
void noteOutside(const std::vector<SurveyPoint>& outside, std::string& log)
{
    if (outside.empty())
        return setMessage("Finished bed interpolation");
    const SurveyPoint& first = outside.front();
    const std::string warning =
        format("Warning, survey points outside the grid, which count in the bed interpolation: %d, the first "
               "number %d at x=%f y=%f\n",
               outside.size(), first.number, first.x, first.y);
    log += warning;
    logText("%s", warning);
    showMessage(format("Finished bed interpolation; points outside the grid: %d", outside.size()));
}

/// False if asked to stop.
bool interpolateBed(Grid& grid, const Survey& survey, const std::stop_token& stop, const BedWatcher& onChange,
                    std::string& log)
{
    for (int i = 1; i <= grid.xnumber; ++i) {
        letOthersIn();
        if (stop.stop_requested())
            return false;
        setMessage(format(" calculating section %d ", i));
        for (int j = 1; j <= grid.ynumber; ++j) {
            const double level = bedLevel(grid, {i, j}, survey, log);
            if (!std::isfinite(level))
                appendFormat(log, "Warning, levels too large, bed kept for i,j=%d %d\n", i, j);
            else if (std::exchange(grid.zval(i, j, 1), level) != level && onChange)
                onChange({i, j});
        }
    }
    return true;
}

} // namespace

void BedInterThread(Grid& grid, const Settings& settings, const std::stop_token& stop,
                    const BedWatcher& onChange)
{
    constexpr const char* kLogName = "boogie.bed";

    // No file stays open meanwhile: whoever is let in may end the process.
    std::string log;
    const bool canLog = OutputFile(kLogName).good();
    if (canLog) {
        if (const std::optional<Survey> survey = loadSurvey(SurveyEnd::EndOfFile, log)) {
            if (interpolateBed(grid, *survey, stop, onChange, log))
                noteOutside(pointsOutside(grid, settings, *survey), log);
        } else
            setMessage("could not open file geodata ");
    }
    if (!canLog || !writeFile(kLogName, log))
        showMessage("cannot open file 'boogie.bed' ");
}

} // namespace juvor
