/*
 * Answers which terrain points lie within a radius, and which is nearest in a quarter of the
 * plane, without testing every point. The constructor numbers the points in the order given, then
 * halves them recursively, so that each part knows its run of places and the rectangle around it.
 * Both queries use one recursive search that drops a part whose rectangle cannot hold an answer,
 * and the numbers bring back the order that the halving destroyed.
 */
#include "core/terrain/survey.h"

#include "core/base/format.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace juvor {
namespace {

constexpr int kBucketSize = 16;

/// No point of the extent is nearer, in rounded arithmetic too.
double distanceTo(const PlanExtent& extent, Vector3 position)
{
    // A position inside the extent stays put and gives 0; x = 13 beside an extent from 0 to 10
    // moves to 10. std::clamp needs xmin <= xmax, so the extent must hold a point.
    const Vector3 nearest{std::clamp(position.x, extent.xmin, extent.xmax),
                          std::clamp(position.y, extent.ymin, extent.ymax)};
    return planDistance(nearest, position);
}

bool overlaps(const PlanExtent& extent, Quadrant quadrant, Vector3 centre)
{
    // For the extent of a single point this is exact: at the centre's own x it is east, not west.
    // A larger extent may reach into the quadrant although none of its points do.
    return (quadrant.east ? extent.xmax >= centre.x : extent.xmin < centre.x) &&
           (quadrant.north ? extent.ymax >= centre.y : extent.ymin < centre.y);
}

PlanExtent extentOf(Vector3 point)
{
    return {point.x, point.x, point.y, point.y};
}

void logPoints(std::string& log, std::span<const Vector3> points)
{
    constexpr double kSuspectCoordinate = 1e6; ///< m
    appendFormat(log, "NoGeo: %d\n", points.size());
    for (const Vector3& point : points)
        if (std::abs(point.x) > kSuspectCoordinate)
            appendFormat(log, "xg = %le\n", point.x);
    appendFormat(log, "NoGeo: %d\n", points.size());
}

} // namespace

Survey::Survey(std::span<const Vector3> points)
{
    points_.reserve(points.size());
    for (const Vector3& point : points)
        points_.push_back({point, int(points_.size()) + 1});
    if (!points_.empty())
        arrange(1, {0, int(points_.size()) - 1});
}

void Survey::arrange(std::size_t part, Range places)
{
    const std::span points = std::span(points_).subspan(places.first, places.size());
    PlanExtent extent = extentOf(points.front());
    for (const SurveyPoint& point : points)
        extent.include(point.x, point.y);
    // The first half is arranged before the second, so part 4 can come before part 3 and the
    // vector must not shrink.
    parts_.resize(std::max(parts_.size(), part + 1));
    parts_[part] = {places, extent};
    if (places.size() <= kBucketSize)
        return;

    const int half = places.size() / 2;
    const bool longerInX = extent.xmax - extent.xmin > extent.ymax - extent.ymin;
    // Coordinates equal to the middle one may land in both halves. That does no harm, because each
    // half measures its own extent.
    std::ranges::nth_element(points, points.begin() + half, {}, longerInX ? &Vector3::x : &Vector3::y);
    arrange(2 * part, {places.first, places.first + half - 1});
    arrange(2 * part + 1, {places.first + half, places.last});
}

/// Calls visit(point) in every bucket whose extent is wanted, the nearer half of a part first.
template <typename Wanted, typename Visit>
void Survey::search(std::size_t part, Vector3 centre, const Wanted& wanted, const Visit& visit) const
{
    if (parts_.empty() || !wanted(parts_[part].extent))
        return;
    if (const Range places = parts_[part].places; places.size() <= kBucketSize) {
        for (int place = places.first; place <= places.last; ++place)
            visit(points_[place]);
        return;
    }
    std::size_t nearer = 2 * part;
    std::size_t farther = 2 * part + 1;
    if (distanceTo(parts_[farther].extent, centre) < distanceTo(parts_[nearer].extent, centre))
        std::swap(nearer, farther);
    // The extent is tested on entry, so the farther half is judged by the distance that the nearer
    // one has already brought down.
    search(nearer, centre, wanted, visit);
    search(farther, centre, wanted, visit);
}

std::vector<SurveyPoint> Survey::within(double radius, Vector3 centre) const
{
    std::vector<SurveyPoint> found;
    search(
        1, centre, [&](const PlanExtent& extent) { return distanceTo(extent, centre) < radius; },
        [&](const SurveyPoint& point) {
            if (planDistance(point, centre) < radius)
                found.push_back(point);
        });
    std::ranges::sort(found, {}, &SurveyPoint::number);
    return found;
}

std::optional<SurveyPoint> Survey::nearest(Quadrant quadrant, Vector3 centre, double reach) const
{
    std::optional<SurveyPoint> best;
    double least = reach;
    search(
        1, centre,
        [&](const PlanExtent& extent) {
            // Equality must pass here: a part exactly as far away as the best point may hold an
            // equally near one with a lower number.
            return overlaps(extent, quadrant, centre) && distanceTo(extent, centre) <= least;
        },
        [&](const SurveyPoint& point) {
            if (!overlaps(extentOf(point), quadrant, centre))
                return;
            const double distance = planDistance(point, centre);
            // Point 7 at 5 m gives way to point 3 at 5 m if that is visited later. At exactly
            // `reach` nothing is taken while best is empty.
            if (distance < least || (distance == least && best && point.number < best->number)) {
                best = point;
                least = distance;
            }
        });
    return best;
}

std::optional<Survey> loadSurvey(SurveyEnd end, std::string& log)
{
    try {
        if (const std::optional<std::vector<Vector3>> points = readTerrainPoints(end)) {
            logPoints(log, *points);
            return Survey(*points);
        }
        appendFormat(log, "Could not open file geodata\n");
    } catch (const std::bad_alloc&) {
        appendFormat(log, "Allocated %ld byte when out of memory\n", 0);
    }
    return std::nullopt;
}

} // namespace juvor
