/*
 * Takes plan points marked M from a scanner and writes a vertical profile of the model at each one
 * to "interres". All points are read before the first is evaluated; each then gets a Probe, which
 * supplies the values level by level. One test of the sediment decides for the whole file whether
 * the profiles hold concentrations or flow.
 */
#include "core/results/profile_file.h"

#include "core/base/log.h"
#include "core/base/output_file.h"
#include "core/results/probe.h"

#include <vector>

namespace juvor {
namespace {

struct PlanPoint {
    double x = 0.0, y = 0.0;
    std::string place; ///< in "interpol"
};

std::vector<PlanPoint> readPoints(Scanner& scanner)
{
    constexpr int kMostSteps = 30'000;
    constexpr std::size_t kMostPoints = 1000;

    std::vector<PlanPoint> points;
    // Two bounds end the loop on long input: the points kept, and the steps taken whether or not
    // they gave a point.
    for (int step = 0; step < kMostSteps && points.size() < kMostPoints && !scanner.atEnd(); ++step) {
        PlanPoint point;
        if (scanner.next() != 'M' || !scanner.read(point.x))
            continue; // an M of the text around the points
        if (!scanner.read(point.y)) {
            warnInLogAndOnConsole(
                format("Warning: %s: M %lf has no y, and is passed over\n", scanner.place(), point.x));
            continue;
        }
        // Kept with the point, because the scanner has moved on by the time a point outside the
        // grid is reported.
        point.place = scanner.place();
        points.push_back(point);
    }
    warnIfStoppedEarly(scanner);
    return points;
}

/// A sediment computation leaves an equilibrium concentration at the bed.
bool hasConcentrations(const Sediment& sediment)
{
    constexpr double kLeastConcentration = 1e-8;
    // Looks at one value only: the last size in column (2, 2) at level 0. conc must hold at least
    // one field.
    return sediment.conc.back()(2, 2, 0) >= kLeastConcentration;
}

void writeFlowProfile(OutputFile& file, const Model& model, const PlanPoint& point, const Probe& probe)
{
    const Flow& flow = model.flow;
    file.print("M %lf %lf\n", point.x, point.y);
    // From the surface down to the bed, the reverse of the level numbers.
    for (int k = model.grid.znumber + 1; k >= 1; --k)
        file.print("%lf %lf %lf %lf %lf %lf\n", probe.level(model.grid, k), probe.value(flow.xvel, k),
                   probe.value(flow.yvel, k), probe.value(flow.zvel, k), probe.value(flow.kinen, k),
                   probe.value(flow.epsilon, k));
}

void writeConcentrationProfiles(OutputFile& file, const Model& model, const PlanPoint& point,
                                const Probe& probe)
{
    // Index 0 is written too, so three sizes give four blocks per point.
    for (int size = 0; size <= model.settings.lnumber; ++size) {
        file.print("C %lf %lf, size = %d\n", point.x, point.y, size);
        for (int k = model.grid.znumber + 1; k >= 1; --k)
            file.print("%lf %e\n", probe.level(model.grid, k), probe.value(model.sediment.conc[size], k));
    }
}

} // namespace

void writeProfiles(const Model& model, Scanner& interpol)
{
    OutputFile file("interres");
    for (const PlanPoint& point : readPoints(interpol)) {
        const std::optional<Probe> probe = Probe::at(model.grid, point.x, point.y);
        if (!probe) {
            file.print("M %lf %lf not inside geometry\n", point.x, point.y);
            warnInLogAndOnConsole(
                format("Warning: %s: M %lf %lf lies outside the grid\n", point.place, point.x, point.y));
        } else if (hasConcentrations(model.sediment))
            writeConcentrationProfiles(file, model, point, *probe);
        else
            writeFlowProfile(file, model, point, *probe);
    }
    file.commitOrFail("cannot open file 'interres' ");
}

} // namespace juvor
