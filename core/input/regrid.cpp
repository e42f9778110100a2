/*
 * Goes through the control input and applies just two kinds of data set to the model: Z, which
 * lays the grid levels anew in a box of columns, and P 3. gridchange reads key by key, and calls
 * initial once after the last of them, so that it works from the final levels.
 */
#include "core/input/regrid.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/start_state.h"
#include "core/input/data_sets.h"
#include "core/input/plain_data_sets.h"

namespace juvor {
namespace {

void readRegridBox(ControlScan& scan)
{
    constexpr int kMostRegridLevels = 28;
    constexpr double kPerCent = 0.01F; // in single precision, which leaves the top node a hair lower

    Grid& grid = scan.grid;
    CellRanges nodes;
    // A Z without numbers changes nothing.
    if (!scan.text.read(nodes.i1))
        return;
    scan.text.read(nodes.i2, nodes.j1, nodes.j2);
    scan.require(isPlanBox(nodes, grid), inputError("Z"));
    scan.require(grid.znumber <= kMostRegridLevels, "Increase array size in ofvio2, line 388\n",
                 Exit::TooManyRegridLevels);
    // One entry more than there are levels, as readPercentages fills from entry 1.
    std::array<double, kMostRegridLevels + 1> percentages{};
    scan.require(readPercentages(scan, percentages), inputError("Z"));

    forEachColumnInOrder(nodes.box(), [&](int i, int j) {
        // Bed and depth are taken before the loop, which may overwrite the bed at k = 1. With a
        // bed of 2 and a depth of 4, 25 per cent gives about 3.
        const double bed = grid.zval(i, j, 1);
        const double depth = grid.depth({i, j});
        for (int k = 1; k <= grid.znumber; ++k)
            grid.zval(i, j, k) = bed + depth * percentages[k] * kPerCent;
    });
}

} // namespace

void gridchange(Model& model)
{
    std::optional<Scanner> text = Scanner::open("control");
    if (!text) {
        constexpr std::string_view kMessage = " cannot open file 'control'";
        setMessage(kMessage);
        throw FatalError(Exit::FileOrMemory, kMessage);
    }
    setProgram(" Gridchange  ");
    logText(" In gridchange \n\n");

    for (ControlScan scan(std::move(*text), model); !scan.text.atEnd();) {
        const char key = scan.nextKey();
        if (key == 'Z')
            readRegridBox(scan);
        else if (int number = 0; key == 'P' && scan.text.read(number) && number == 3)
            readPlainDataSet(scan, key, number);
    }

    logText(" End of gridchange \n\n");
    initial(model);
    setMessage(" After gridchange  ");
}

} // namespace juvor
