/*
 * Prepares and runs a channel small enough to be tried many times over. The steps meet through
 * files in the current folder: writeFittingGrid reads the sizes from "control", so that file must
 * be there first, and startShortRun then starts the workspace on which execute runs its letters.
 */
#include "tests/fuzz/small_case.h"

#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/base/scanner.h"
#include "core/input/control_reader.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"
#include "ui/run_string.h"

#include <algorithm>

namespace juvor::fuzz {
namespace {

/// A main channel along x with nodes 1 m by 0.5 m apart, and each added block at a right angle to its host.
Vector3 bedNode(const Model& model, int i, int j)
{
    // Blocks are tried from the highest number down, and the first with MBSkjot below i gets the
    // node; if there is none, it lies in the main channel. The sign of MBStart picks the side.
    // With MBStart 3, j=2 gets x=2 like node i=3 of the main channel; with -3, j=rows-1 does.
    const Settings& settings = model.settings;
    for (int b = settings.MBNo; b >= 1; --b) {
        const double fromBank = 0.5 * (i - settings.MBSkjot[b]);
        if (fromBank <= 0.0)
            continue;
        const int host = std::abs(settings.MBStart[b]);
        const int rows = model.grid.ynumber;
        return settings.MBStart[b] > 0 ? Vector3{host - 3.0 + j, -fromBank, 0.0}
                                       : Vector3{host - 2.0 + rows - j, 0.5 * (rows - 1) + fromBank, 0.0};
    }
    return {i - 1.0, 0.5 * (j - 1), i == 3 ? 0.02 : 0.0};
}

// Lowers a count but never raises it: 1 stays 1 under a cut to 2.
template <typename Count>
void cut(Count& count, int most)
{
    count = std::min<Count>(count, most);
}

} // namespace

void writeSmallControl(std::string_view dataSets)
{
    const Channel channel{.xnumber = 5, .ynumber = 4, .znumber = 4, .lnumber = 2};
    putFile("control", channel.control() + "K 1 1 9\nK 4 1 1 1 1 1 1\nF 4 0.5 2 0.01\n" +
                           "S 1 0.0003 0.04\nS 2 0.0001 0.007\nI 1 0.1\nI 2 0.1\n" +
                           "N 0 1 0.5\nN 0 2 0.5\nB 0 0 0 0 0\n" + std::string(dataSets));
}

void writeFittingGrid()
{
    // The reader takes in all settings and creates the arrays before it looks for the grid.
    Model model;
    prescanGridSizes(model);
    // An error is expected while there is no grid file yet. It is passed on only if the arrays are
    // still empty, as no nodes could then be laid out.
    const std::optional<FatalError> error = fatalErrorOf([&] { kread(model); });
    if (error && model.grid.xval.empty())
        throw *error;

    std::string text;
    forEachColumnInOrder(model.grid.nodes(), [&](int i, int j) {
        const Vector3 bed = bedNode(model, i, j);
        appendFormat(text, "%d %d %f %f %f %s\n", i, j, bed.x, bed.y, bed.z,
                     model.settings.isOpenChannel() ? "" : "0.5");
    });
    putFile("koordina", text);
}

bool asksForLargeGrid()
{
    constexpr int kLongestSide = 40;
    constexpr long kMostNodes = 22'000; // about 28 a side
    Scanner text("control", fileText("control"));
    while (text.skipPast('G')) {
        int number = 0, i = 0, j = 0, k = 0;
        text.read(number, i, j, k);
        // A side below 1 counts as 1, so that negative sizes cannot distort the product. 30 by 30
        // by 30 makes 27000 nodes, which is too many; 40 by 40 by 10 makes 16000 and passes.
        const auto side = [](int nodes) { return long(std::max(nodes, 1)); };
        if (number == 1 && (std::max({i, j, k}) > kLongestSide || side(i) * side(j) * side(k) > kMostNodes))
            return true;
    }
    return false;
}

void startShortRun(Workspace& workspace)
{
    prescanGridSizes(workspace.model);
    startModel(workspace);

    // The cuts follow the start, since the settings are read from "control" there.
    Settings& settings = workspace.model.settings;
    cut(settings.IterF2, 1);
    cut(settings.iterGlobalMax, 2);
    cut(settings.TransInnerIter, 2);
    cut(settings.GaussIter, 1);
    for (int& calls : settings.sweeps)
        cut(calls, 2);
    cut(settings.iter_morph, 2);
    cut(settings.ADSmearNo, 3);
    cut(settings.ADConvNo, 3);
}

void execute(Workspace& workspace, std::string_view letters)
{
    // The first failure ends the run, so no later letter works on what it left behind.
    for (const char letter : letters)
        if (const Outcome outcome = executeRunLetter(workspace, letter); outcome.failed())
            throw FatalError(Exit::ComputationFailed, *outcome.failure);
}

} // namespace juvor::fuzz
