/*
 * Scans the survey text character by character and hands the scanner to a callback behind each
 * capital E, which either collects whole points or only widens a rectangle.
 */
#include "core/terrain/terrain_points.h"

#include "core/base/scanner.h"

#include <algorithm>

namespace juvor {
namespace {

/// Calls readPoint(scanner) behind every capital E; false if the file is missing.
template <typename ReadPoint>
bool scanSurvey(SurveyEnd end, const ReadPoint& readPoint)
{
    std::optional<Scanner> scanner = Scanner::open("geodata");
    if (!scanner)
        return false;
    while (!scanner->atEnd()) {
        const char key = scanner->next();
        // With CapitalN the text "E 1 2 3 N E 4 5 6" gives one point, otherwise two.
        if (key == 'N' && end == SurveyEnd::CapitalN)
            break;
        if (key == 'E')
            readPoint(*scanner);
    }
    return true;
}

} // namespace

std::optional<std::vector<Vector3>> readTerrainPoints(SurveyEnd end)
{
    std::vector<Vector3> points;
    const bool found = scanSurvey(end, [&](Scanner& scanner) {
        if (Vector3 point; scanner.read(point.x, point.y, point.z))
            points.push_back(point);
    });
    return found ? std::optional(std::move(points)) : std::nullopt;
}

void PlanExtent::include(double x, double y)
{
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
}

std::optional<PlanExtent> readTerrainExtent()
{
    PlanExtent extent;
    const bool found = scanSurvey(SurveyEnd::EndOfFile, [&](Scanner& scanner) {
        if (Vector3 point; scanner.read(point.x, point.y))
            extent.include(point.x, point.y);
    });
    // A file without points gives an extent that is still inside out, xmin 1e10 above xmax -1e10,
    // which a caller must tell apart from a missing file.
    return found ? std::optional(extent) : std::nullopt;
}

} // namespace juvor
