#include "core/terrain/porosity_file.h"

#include "core/base/output_file.h"
#include "core/base/scanner.h"
#include "core/terrain/survey.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace juvor {
namespace {

/// The two inner levels of the porous layer, as shares of its height.
constexpr double kLowerShare = 0.33;
constexpr double kUpperShare = 0.67;

/// The plane through the bed of a cell.
struct BedPlane {
    Column column;
    Vector3 centre;
    Vector3 normal; ///< of unit length
    double radius;  ///< points nearer to the centre belong to the cell, m

    double constant() const { return dot(normal, centre); }

    double heightOf(Vector3 point) const
    {
        constexpr double kOffVertical = 1e-10;
        return point.z - (constant() - normal.x * point.x - normal.y * point.y) / (normal.z + kOffVertical);
    }
};

/// Nothing for a cell without area.
std::optional<BedPlane> bedPlane(const Grid& grid, int i, int j)
{
    const Vector3 a = grid.node({i, j - 1}, 1) - grid.node({i - 1, j}, 1);
    const Vector3 b = grid.node({i, j}, 1) - grid.node({i - 1, j - 1}, 1);
    const Vector3 normal = cross(a, b);
    if (length(normal) <= kTiny)
        return std::nullopt;
    return BedPlane{.column = {i, j},
                    .centre = grid.bedCentre({i, j}),
                    .normal = normal / length(normal),
                    .radius = 0.25 * std::sqrt(square(a.x) + square(b.x) + square(a.y) + square(b.y))};
}

void logOutlier(OutputFile& log, const BedPlane& plane, const SurveyPoint& point)
{
    log.print("i,j,delz = %d %d %lf\n", plane.column.i, plane.column.j, plane.heightOf(point));
    log.print("ii,xg,yg,zg = %ld %le %le %le\n", point.number, point.x, point.y, point.z);
    log.print("dist,radius,konst = %lf %lf %lf\n", planDistance(point, plane.centre), plane.radius,
              plane.constant());
    log.print("xm,ym,zm = %lf %lf %lf\n", plane.centre.x, plane.centre.y, plane.centre.z);
    log.print("dx,dy,dz = %lf %lf %lf\n", plane.normal.x, plane.normal.y, plane.normal.z);
}

/// How far the points of a cell stand above its plane, m.
std::vector<double> heightsAbove(const BedPlane& plane, const Survey& survey, OutputFile& log)
{
    constexpr double kSuspectHeight = 8.0; ///< m
    std::vector<double> heights;
    for (const SurveyPoint& point : survey.within(plane.radius, plane.centre)) {
        heights.push_back(plane.heightOf(point));
        if (std::abs(heights.back()) > kSuspectHeight)
            logOutlier(log, plane, point);
    }
    return heights;
}

/// The layer reaches up to the highest point. The more points rise above a level, the less open it is there.
void writeLayer(OutputFile& file, const BedPlane& plane, const std::vector<double>& heights,
                const Settings& settings)
{
    const double hmax = heights.empty() ? 0.0 : std::max(0.0, std::ranges::max(heights));
    const auto porosity = [&](double share, double multiplier) {
        const auto above =
            std::ranges::count_if(heights, [&](double height) { return height > share * hmax; });
        return 1.0 - multiplier * (double(above) + 0.5) / (double(heights.size()) + 0.5);
    };
    const double bed = plane.centre.z;
    file.print("P %d %d %lf %lf %lf %lf %lf %lf %lf %lf\n", plane.column.i, plane.column.j, bed,
               bed + kLowerShare * hmax, bed + kUpperShare * hmax, bed + hmax, 0.0,
               porosity(kLowerShare, settings.PorosMult1), porosity(kUpperShare, settings.PorosMult2), 1.0);
}

bool writePorosity(const Grid& grid, const Settings& settings, const Survey& survey, OutputFile& log)
{
    // The flow solver asks for "POROSITY": an older file of that spelling must not hide the new one.
    const std::string name = findInputFile("POROSITY").value_or("porosity");
    OutputFile file(name);
    for (int i = 2; i <= grid.xnumber; ++i)
        for (int j = 2; j <= grid.ynumber; ++j) {
            const std::optional<BedPlane> plane = bedPlane(grid, i, j);
            if (!plane) {
                log.print("Error for i,j=%d %d\nError for i,j=%d %d\n", i, j, i, j);
                return false;
            }
            writeLayer(file, *plane, heightsAbove(*plane, survey, log), settings);
        }
    file.commitOrFail(format("cannot open file '%s' ", name));
    return true;
}

} // namespace

bool porbed(const Grid& grid, const Settings& settings)
{
    constexpr std::string_view kCannotLog = "cannot open file 'boogie.por' ";
    OutputFile log("boogie.por");
    if (!log.good())
        throw log.failure(kCannotLog);
    std::string surveyNotes;
    const std::optional<Survey> survey = loadSurvey(SurveyEnd::CapitalN, surveyNotes);
    log.write(surveyNotes);
    const bool written = survey && writePorosity(grid, settings, *survey, log);
    log.commitOrFail(kCannotLog);
    return written;
}

} // namespace juvor
