#include "core/grid/bed_update.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "core/base/scanner.h"
#include "core/base/status.h"
#include "core/grid/corners.h"
#include "core/grid/grid_check.h"
#include "core/grid/metric.h"
#include "core/grid/node_levels.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <span>
#include <system_error>
#include <vector>

namespace juvor {
namespace {

constexpr const char* kBedLogName = "loggfil";
constexpr const char* kReplayName = "loggfil.pre";
constexpr double kLeastDepth = 0.02; ///< m

/// The mean of the cells around a node: in the interior weighted towards the small cells, else plain.
double bedOfNode(const Grid& grid, const Settings& settings, const Field2& cellBed, Column node)
{
    const Box around = Box{{node.i, node.i + 1}, {node.j, node.j + 1}, {2, 2}}.within(grid.cells());
    const bool isInterior = around.size() == 4;
    double sum = 0.0;
    double weights = 0.0;
    forEachColumnInOrder(around, [&](int i, int j) {
        const double weight = isInterior ? 1.0 / std::sqrt(planArea(grid, settings, {i, j})) : 1.0;
        sum += weight * cellBed(i, j);
        weights += weight;
    });
    return sum / weights;
}

/// Moves the bed by `sign` times the change and spreads the levels again under the same surface.
void moveBed(const Settings& settings, const Field2& change, double sign, Grid& grid)
{
    Field2 cellBed(change.extents());
    forEachColumnInOrder(grid.cells(), [&](int i, int j) {
        cellBed(i, j) = meanLevel(grid, ownCorners({i, j}), 1) + sign * change(i, j);
    });
    forEachColumn(grid.nodes(), [&](int i, int j) {
        const double bed = bedOfNode(grid, settings, cellBed, {i, j});
        const double depth = std::max(grid.zval(i, j, grid.znumber) - bed, kLeastDepth);
        layLevels(grid, settings, {i, j}, bed, depth);
    });
}

void report(std::string_view trouble)
{
    logText("%s\n", trouble);
    showMessage(trouble);
}

/// False, with nothing moved, on a grid whose levels cannot be laid anew.
bool applyBedChange(Model& model, double sign)
{
    if (const std::optional<std::string> fault = describeRegridFault(model.grid, model.settings)) {
        report(*fault);
        return false;
    }
    moveBed(model.settings, model.sediment.bedlevchange[0], sign, model.grid);
    updateGeometry(model);
    return true;
}

std::string recordHead(Column cell)
{
    return format("a %4d %4d ", cell.i, cell.j);
}

/// Entry 0 is the change of the bed level; the fractions of the sizes follow.
std::string recordValues(std::span<const double> values)
{
    std::string text = format("%9.6lf ", values.front());
    for (const double fraction : values.subspan(1))
        appendFormat(text, "%5.3lf ", fraction);
    return text;
}

std::string blockText(const Grid& grid, int lnumber, const Sediment& sediment)
{
    std::string text = format("T  %lf seconds\n\n", sediment.stime);
    std::vector<double> values(lnumber + 1);
    forEachColumnInOrder(grid.cells(), [&](int i, int j) {
        values[0] = sediment.bedlevchange[0](i, j);
        for (int size = 1; size <= lnumber; ++size)
            values[size] = sediment.bedgrain[size](i, j);
        text += recordHead({i, j}) + recordValues(values) + '\n';
    });
    return text + "\n\n";
}

enum class Likeness { Whole, Beginning, None };

/// How a line compares with the record that blockText would write for the same cell and values.
Likeness likenessToRecord(std::string_view line, Column cell, int lnumber)
{
    const std::string head = recordHead(cell);
    if (!line.starts_with(head))
        return head.starts_with(line) ? Likeness::Beginning : Likeness::None;
    line.remove_prefix(head.size());
    if (line.ends_with('-'))
        line.remove_suffix(1);

    Scanner numbers("", std::string(line));
    std::vector<double> values(lnumber + 1);
    for (double& value : values)
        numbers.read(value);
    const std::string written = recordValues(values);
    if (trimmed(written) == trimmed(line))
        return Likeness::Whole;
    return trimmed(written).starts_with(trimmed(line)) ? Likeness::Beginning : Likeness::None;
}

/// Whether a block is what blockText writes, but stops before its last value is complete. A block written by
/// hand is free to list only some cells and to end as it likes.
bool isCutOff(std::string_view block, const Grid& grid, int lnumber)
{
    const std::size_t firstRecord = block.find('a');
    if (firstRecord == std::string_view::npos)
        return true;
    if (block.ends_with("\n\n"))
        return false;

    Scanner lines("", std::string(block.substr(firstRecord)));
    for (int i = 2; i <= grid.xnumber; ++i)
        for (int j = 2; j <= grid.ynumber; ++j) {
            if (lines.atEnd())
                return true;
            const Likeness likeness = likenessToRecord(lines.takeLine(), {i, j}, lnumber);
            if (likeness != Likeness::Whole)
                return likeness == Likeness::Beginning && lines.atEnd() && !block.ends_with('\n');
        }
    return false;
}

/// Takes the time and the records of a block; cells that it does not list keep their values.
void readBlock(Scanner block, const Grid& grid, int lnumber, Sediment& sediment)
{
    block.read(sediment.stime);
    logText("\nLoggfile, time = %lf \n\n", sediment.stime);

    long skipped = 0;
    while (block.skipPast('a')) {
        Column cell;
        if (block.read(cell.i, cell.j) && grid.cells().contains({cell.i, cell.j, 2}) &&
            block.read(sediment.bedlevchange[0](cell))) {
            for (int size = 1; size <= lnumber; ++size)
                block.read(sediment.bedgrain[size](cell));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        logText("Warning: %ld records of this block are unreadable or outside the grid\n", skipped);
}

} // namespace

void bedchange(Model& model)
{
    // Written out first: a change that is not finite ends the program before the grid is touched.
    const std::string block = blockText(model.grid, model.settings.lnumber, model.sediment);
    if (applyBedChange(model, 1.0) && !appendToFile(kBedLogName, block)) {
        const std::string message = "cannot open file 'loggfil' ";
        model.lostFile =
            WriteError(Exit::FileOrMemory, message, kBedLogName, std::generic_category().message(errno));
        report(message);
    }
}

void nbedchange(Model& model)
{
    applyBedChange(model, -1.0);
}

bool hasBedLog()
{
    return findInputFile(kReplayName).has_value();
}

void bed_logg(Model& model)
{
    std::optional<Scanner> file = Scanner::open(kReplayName);
    if (!file) {
        logText("\nNo loggfile observed\n\n");
        showMessage("have not used 'loggfil.pre' ");
        return;
    }
    if (const std::optional<std::string> fault = describeDistributionFault(model.grid, model.settings))
        fail(Exit::Refused, *fault + "\n", kReplayName);

    // A later run appends its T right where a killed one stopped, even in the middle of a line.
    const std::string_view whole = file->rest();
    long line = 1;          // of the block's T
    std::size_t lineAt = 0; // the position up to which `line` counts the line ends
    for (int number = 1; file->skipPast('T'); ++number) {
        line += std::ranges::count(whole.substr(lineAt, file->position() - lineAt), '\n');
        lineAt = file->position();
        const std::string_view block = file->take(file->rest().find('T'));
        if (!isCutOff(block, model.grid, model.settings.lnumber)) {
            readBlock(Scanner::ofInputFile(kReplayName, std::string(block), line), model.grid,
                      model.settings.lnumber, model.sediment);
            moveBed(model.settings, model.sediment.bedlevchange[0], 1.0, model.grid);
        } else {
            logText("Warning: block %d of '%s' is cut off and is not replayed\n", number, kReplayName);
        }
    }
}

} // namespace juvor
