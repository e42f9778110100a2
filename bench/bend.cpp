/*
 * Builds the curved channel that the flow measurements run on and brings its model into a state
 * worth timing. bend turns grid shares into node positions and start velocities, both through
 * heading, so the initial flow follows the channel. warmedUp then solves a few iterations, and
 * iterateFlow repeats one on the model it is handed.
 */
#include "bench/bend.h"

#include "core/base/fatal_error.h"
#include "core/base/format.h"
#include "core/base/parallel.h"
#include "flow/boundary.h"
#include "flow/inner_iteration.h"
#include "flow/water_solve.h"
#include "tests/support/start_sequence.h"

#include <numbers>

namespace juvor {
namespace {

constexpr double kApproach = 4.0, kRadius = 2.0, kRunOut = 3.0, kWidth = 0.8; // m
constexpr double kLength = kApproach + std::numbers::pi * kRadius + kRunOut;

/// How far the channel has turned, at a share of its length.
double heading(double share)
{
    // The clamp gives 0 on the approach and pi on the run-out. Halfway, (6.64 - 4) / 2 = 1.32 rad.
    return std::clamp((share * kLength - kApproach) / kRadius, 0.0, std::numbers::pi);
}

Vector3 position(double along, double across)
{
    // Within the turn straight is zero. Before it, straight is negative and leads back to x = -4;
    // after it, cos(pi) = -1 carries the run-out back to x = -3. Across 0 is the outer bank,
    // radius 2.4, and across 1 the inner, 1.6.
    const double angle = heading(along);
    const double radius = kRadius + (0.5 - across) * kWidth;
    const double straight = along * kLength - kApproach - angle * kRadius;
    return {radius * std::sin(angle) + straight * std::cos(angle), -radius * std::cos(angle), 0.0};
}

std::string startVelocities(const Channel& channel)
{
    constexpr int kBoxes = 19;
    constexpr double kSpeed = 0.333; // m/s
    std::string text;
    for (int box = 0; box < kBoxes; ++box) {
        const double angle = heading((box + 0.5) / kBoxes);
        // Each box reaches to the last plane, so later lines overlap the tails of earlier ones.
        // With 121 planes the boxes start at 1, 7, 13 and so on to 115.
        appendFormat(text, "G 8 %d %d 2 %d 2 %d %f %f 0\n", box * channel.xnumber / kBoxes + 1,
                     channel.xnumber, channel.ynumber, channel.znumber, kSpeed * std::cos(angle),
                     kSpeed * std::sin(angle));
    }
    return text;
}

} // namespace

Channel bend(int xnumber, int ynumber, int znumber)
{
    Channel channel{xnumber, ynumber, znumber, 1, kLength, kWidth, 70.0, 0.04, 0.15};
    channel.dataSets = "K 5 0 0 0 1 0 0\nK 3 0.9 0.9 0.9 0.2 0.9 0.9\n" + startVelocities(channel);
    channel.bedNode = [=](int i, int j) {
        return position((i - 1.0) / (xnumber - 1), (j - 1.0) / (ynumber - 1));
    };
    return channel;
}

void require(const Outcome& outcome)
{
    if (outcome.failed())
        throw FatalError(Exit::ComputationFailed, *outcome.failure);
}

Model warmedUp(const Channel& channel)
{
    Model model = started(channel);
    model.settings.iterGlobalMax = 3;
    require(WaterSolve(model));
    return model;
}

void iterateFlow(Model& model)
{
    // In one team, as the program's iterations.
    withTeam(model.grid.cells().size(), [&] {
        // The boundary values are set first, since the inner iteration works on the same flow.
        boundary(model.grid, model.geometry, model.settings, model.flow);
        if (innerIteration(model))
            throw FatalError(Exit::ComputationFailed, "the flow computation ended during the measurement");
    });
}

} // namespace juvor
