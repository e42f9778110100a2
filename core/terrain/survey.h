#pragma once

#include "core/base/index.h"
#include "core/base/numbers.h"
#include "core/terrain/terrain_points.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace juvor {

struct SurveyPoint : Vector3 {
    int number = 0; ///< its place in the file, from 1
};

/// A quarter of the plane around a position. The dividing lines belong to the larger coordinates.
struct Quadrant {
    bool east = true;
    bool north = true;

    friend constexpr bool operator==(Quadrant, Quadrant) = default;
};

/// The terrain points, arranged for searches in plan that answer exactly as a look at every point would.
/// They are halved again and again into small buckets (a k-d tree), which also suits a survey
/// along lines, and one with a stray point far away.
class Survey {
public:
    explicit Survey(std::span<const Vector3> points);

    /// The points nearer than the radius, in the order of the file.
    std::vector<SurveyPoint> within(double radius, Vector3 centre) const;

    /// The nearest point of the quadrant that is nearer than `reach`; of equally near ones the first.
    std::optional<SurveyPoint> nearest(Quadrant quadrant, Vector3 centre, double reach) const;

private:
    /// A run of points_. The halves of part n are the parts 2n and 2n + 1; part 1 is the whole.
    struct Part {
        Range places;
        PlanExtent extent;
    };

    void arrange(std::size_t part, Range places);

    template <typename Wanted, typename Visit>
    void search(std::size_t part, Vector3 centre, const Wanted& wanted, const Visit& visit) const;

    std::vector<SurveyPoint> points_;
    std::vector<Part> parts_;
};

/// Reads "geodata" for a terrain tool and notes the count, and suspect points, in the tool's log.
/// Nothing, with the reason in the log, if the file is missing or too large for the memory.
std::optional<Survey> loadSurvey(SurveyEnd end, std::string& log);

} // namespace juvor
