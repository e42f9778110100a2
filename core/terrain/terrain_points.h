#pragma once

#include "core/base/numbers.h"

#include <optional>
#include <vector>

/// The survey "geodata": every capital E starts a point x, y, z in metres, and all other text is skipped.
namespace juvor {

enum class SurveyEnd { EndOfFile, CapitalN };

/// The points in the order of the file; nothing if it is missing. An E without three numbers is no point.
std::optional<std::vector<Vector3>> readTerrainPoints(SurveyEnd end = SurveyEnd::EndOfFile);

/// A rectangle in plan, m. It is inside out until it includes a point.
struct PlanExtent {
    double xmin = 1e10, xmax = -1e10;
    double ymin = 1e10, ymax = -1e10;

    void include(double x, double y);
};

/// The extent of the points, which need no level for this; nothing if the file is missing.
std::optional<PlanExtent> readTerrainExtent();

} // namespace juvor
