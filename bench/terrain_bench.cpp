/*
 * Compares the terrain tools with a brute-force nearest-point search, on a scattered survey and on
 * one gathered in lines. For each layout benchTerrain writes the survey to disk, estimates the
 * plain search on the model's grid, then times the tools and prints their speed relative to that
 * estimate.
 */
#include "bench/benchmarks.h"
#include "bench/timing.h"
#include "core/base/format.h"
#include "core/terrain/bed_interpolation.h"
#include "core/terrain/porosity_file.h"
#include "core/terrain/terrain_points.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <tuple>

namespace juvor {
namespace {

constexpr int kPoints = 200'000;

/// Points all over the channel or, like soundings from a boat, on so many lines across it.
void writeSurvey(const Channel& channel, int lines)
{
    // Default seed, so a layout gives the same survey in every run.
    std::mt19937 random;
    std::uniform_real_distribution share(0.0, 1.0);
    std::string text;
    for (int n = 0; n < kPoints; ++n) {
        // With 40 lines on 1000 m the points lie at x = 12.5, 37.5 and so on, 25 m apart, 5,000 to
        // a line. Zero lines means scattered, and the test also keeps n % lines from dividing by
        // zero.
        const double x = channel.length * (lines > 0 ? (n % lines + 0.5) / lines : share(random));
        const double y = channel.width * share(random);
        appendFormat(text, "E %.3f %.3f %.3f\n", x, y,
                     std::sin(0.05 * x) * std::cos(0.1 * y) + share(random));
    }
    putFile("geodata", text);
}

/// The least that a plain search costs: the distance from every node to every point, timed on one node line.
double plainSearchSeconds(const Grid& grid)
{
    const std::vector<Vector3> points = readTerrainPoints().value();
    // Storing each minimum in a volatile keeps the compiler from dropping the search whose result
    // nobody uses.
    volatile double nearest = 0.0;
    const double line = secondsFor([&] {
        for (int j = 1; j <= grid.ynumber; ++j) {
            double least = std::numeric_limits<double>::max();
            for (const Vector3& point : points)
                least = std::min(least, planDistance(point, grid.node({1, j}, 1)));
            nearest = least;
        }
    });
    // Every node line costs the same, so one stands for all: 100 nodes by 200,000 points are 20
    // million distances, and 200 lines make 4 billion.
    return line * grid.xnumber;
}

} // namespace

void benchTerrain()
{
    const Channel channel{.xnumber = 200, .ynumber = 100, .znumber = 4, .length = 1000.0, .width = 200.0};
    Model model = channel.allocated();
    std::printf("%d points, %d x %d nodes\n", kPoints, channel.xnumber, channel.ynumber);

    for (const int lines : {0, 40}) {
        // Must come before the search and the tools, which work on the survey of this round.
        writeSurvey(channel, lines);
        const double plain = plainSearchSeconds(model.grid);
        const auto report = [&](const char* tool, double seconds) {
            std::printf("%-18s %-10s %5.2f s, %4.0f times as fast as one plain search\n", tool,
                        lines > 0 ? "on lines" : "scattered", seconds, plain / seconds);
        };
        report("bed interpolation", secondsFor([&] { BedInterThread(model.grid, model.settings, {}); }));
        report("porosity file", secondsFor([&] { std::ignore = porbed(model.grid, model.settings); }));
    }
}

} // namespace juvor
