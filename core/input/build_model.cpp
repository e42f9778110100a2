/*
 * Takes a model from its input files to a state ready for computing: reading, grid check, start
 * state, block links and the remaining geometry, in that order. Arithmetic faults are cleared at
 * the outset and checked between the stages, so that a fault is reported under the stage in which
 * it arose.
 */
#include "core/input/build_model.h"

#include "core/base/arithmetic.h"
#include "core/base/status.h"
#include "core/grid/block_links.h"
#include "core/grid/grid_check.h"
#include "core/grid/metric.h"
#include "core/grid/start_state.h"
#include "core/input/control_reader.h"
#include "core/model/arrays.h"

namespace juvor {
namespace {

void refuseFoldedGrid(Model& model)
{
    const std::optional<std::string> fold = describeFold(model.grid, model.settings);
    if (!fold)
        return;
    // Links that contradict each other fold the grid too; then they are the error to report.
    if (model.settings.MBNo > 0)
        MultiBlockInit(model.grid, model.settings, model.blocks);
    fvfree(Exit::BadGrid, *fold + "\n", "koordina");
}

} // namespace

void buildModel(Model& model)
{
    clearArithmeticFaults();
    kread(model);
    // Comes ahead of the start state, which measures the cells of this grid.
    refuseFoldedGrid(model);
    checkArithmetic("the input files");

    if (model.settings.isOpenChannel())
        initial(model);
    else
        initial_tunnel(model);
    checkArithmetic("the start state");
    show();

    MultiBlockInit(model.grid, model.settings, model.blocks);
    smetric(model.grid, model.blocks, model.geometry);
    checkArithmetic("the cell geometry");
}

} // namespace juvor
