/*
 * Turns the sediment exchange of the bed cells into changes of bed height, and finds how long a
 * step may be before a column moves too far. beginBedChange clears the state; computeBedChanges
 * then fills bedlevchange by size and BedMove with their sum, which the step length, the
 * hand-over, the log and the final volume all read.
 */
#include "sediment/bed_change_steps.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/results/concentration_file.h"
#include "core/results/lost_file.h"
#include "sediment/bed_exchange.h"
#include "sediment/options.h"
#include "sediment/water_column.h"

#include <cmath>

namespace juvor {
namespace {

void clearInnerColumns(const Grid& grid, std::span<Field2> fields)
{
    // The span takes in element 0, the total, as well as the sizes. Values outside the grid's
    // cells stay as they are.
    for (Field2& field : fields)
        forEachColumnInOrder(grid.cells(), [&](int i, int j) { field(i, j) = 0.0; });
}

/// The run goes on without the file.
bool attemptConRes(Model& model)
{
    return writeOrGoOn(model, [&] { writeConRes(model.grid, model.sediment); });
}

} // namespace

double waterVolume(const Model& model)
{
    return sumOverCells(model.grid.cells(),
                        [&](int i, int j, int k) { return model.geometry.volume(i, j, k); });
}

double depositVolume(const Model& model)
{
    double volume = 0.0;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        // Erosion counts negative, so 0.1 m gained and 0.1 m lost on equal areas cancel out. The
        // sum is shared by all columns, hence the loop in order.
        volume += model.sediment.BedMove(i, j) * model.geometry.m_armap(i, j);
    });
    return volume;
}

void beginBedChange(Model& model, std::string_view runName)
{
    const Settings& settings = model.settings;
    Sediment& sediment = model.sediment;
    if (!settings.SedSource.empty() && settings.lnumber > 1)
        logText("Warning, bed grain size distribution can not be \n"
                "recalculated for sediments flowing into the side block\n\n");
    // Refused before any field is cleared.
    if (settings.MBNo > 0 && !settings.OutBlock.empty())
        fail(Exit::Refused, "Error, Outblocking of elements can not be done for Multi-Block domain\n");

    logText("\n ***** In %s **********\n\n", runName);
    if (settings.fillsReservoir())
        logText("Volume of geometry: %e qubic meters\n", waterVolume(model));
    const auto& flags = settings.BedFlags;
    logText("Bed concentration flags: %d %d %d %d %d %d\n", flags[0], flags[1], flags[2], flags[3], flags[4],
            flags[5]);

    sediment.stime = 0.0;
    sediment.BedMove.fill(0.0);
    clearInnerColumns(model.grid, sediment.bedlevchange);
    if (bedOptionsOf(settings).startGrading == StartGrading::Zero)
        clearInnerColumns(model.grid, sediment.bedgrain);
}

void computeBedChanges(Model& model, double seconds)
{
    Sediment& sediment = model.sediment;
    forEachColumn(model.grid.cells(), [&](int i, int j) {
        // Zeroed ahead of the wall test, so a blocked column reads as unmoved and the sum over the
        // sizes starts afresh in each call.
        sediment.BedMove(i, j) = 0.0;
        if (!isActive(model.walls, i, j))
            return;
        const double volumePerHeight = model.settings.ConvCoef * model.geometry.m_armap(i, j);
        for (int size = 1; size <= model.settings.lnumber; ++size) {
            // A net exchange of 0.002 with a ConvCoef of 0.5 and an area of 4 m2 raises the bed by
            // 0.001 m/s, so by 0.1 m in 100 s. A negative net lowers it.
            sediment.bedlevchange[size](i, j) =
                bedExchange(model, size, i, j).net / volumePerHeight * seconds;
            sediment.BedMove(i, j) += sediment.bedlevchange[size](i, j);
        }
    });
}

double allowedBedMove(const Model& model, int i, int j)
{
    // With a MaxBedChange of 0.1, a column 2 m deep may move 0.1 m.
    return model.settings.MaxBedChange * 0.5 * waterDepth(model.grid, model.geometry, i, j);
}

Step longestStep(const Model& model, double secondsOfBedMove)
{
    Step step;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        if (!isActive(model.walls, i, j) || model.sediment.BedMove(i, j) == 0.0)
            return;
        step.movesBed = true;
        const double allowed = allowedBedMove(model, i, j);
        const double rate = model.sediment.BedMove(i, j) / secondsOfBedMove;
        // The rate is signed, and the absolute value makes erosion limit the step just as
        // deposition does. A move of 0.02 m in 100 s, with 0.1 m allowed, gives 500 s.
        const double seconds = std::abs(allowed / (rate + kTiny));
        if (seconds < step.seconds)
            step = {seconds, Column{i, j}};
    });
    return step;
}

void handOverBedMove(Model& model)
{
    // Sizes count from 1, so the total in element 0 overwrites none of them. It is a copy: a later
    // change to BedMove needs another call.
    model.sediment.bedlevchange[0] = model.sediment.BedMove;
}

void listBedMoves(const Model& model, bool withDepths)
{
    constexpr double kLeastListed = 1e-5; // m
    showMessage("Sediment calculation finished");
    logOverColumns(model.grid.cells(), [&](std::string& text, int i, int j) {
        const double move = model.sediment.BedMove(i, j);
        if (std::abs(move) <= kLeastListed)
            return;
        if (withDepths)
            appendFormat(text, "BedMove(%d,%d) = %e, depth = %e\n", i, j, move,
                         model.grid.depth({i, j}) - move);
        else
            appendFormat(text, "BedMove(%d,%d) = %e meters\n", i, j, move);
    });
}

void endBedChange(Model& model)
{
    const bool written = attemptConRes(model);
    appendToLog(written ? "Have written conres file \n" : "Could not write conres file \n");
    // Sums BedMove as it stands at the call, whether or not the file was written.
    logText("Total change in bed levels: %e qubic meters\n", depositVolume(model));
}

} // namespace juvor
