#include "core/results/result_file.h"

#include "core/base/output_file.h"
#include "core/base/scanner.h"
#include "core/base/status.h"
#include "core/results/cell_lines.h"
#include "core/results/profile_file.h"

namespace juvor {
namespace {

/// The reader starts a record at every capital A to E and S, so the texts here avoid them.
void writeHeader(OutputFile& file, const Model& model)
{
    const PerEquation<double>& residual = model.iteration.MaxResidual;
    file.print("Results from JUVOR - flow, iter = %ld\n", model.iteration.Iter);
    file.print("Residuals: %lf %lf %lf %lf %lf %lf\n", residual[1], residual[2], residual[3], residual[4],
               residual[5], residual[6]);
    file.print("Roughness : %lf\n", model.settings.XksWall);
    file.print("C %d %d %d\n", model.grid.xnumber, model.grid.ynumber, model.grid.znumber);
    file.print(" i  j  k    u    v    w    k   e   f1   f2   f3   p\n");
}

void writeResult(const Model& model)
{
    const Flow& flow = model.flow;
    OutputFile file("result");
    writeHeader(file, model);
    // Whether threads share the lines is decided from the cells of the grid, as for an iteration.
    withTeam(model.grid.cells().size(), [&] {
        writeCellLines(file, model.grid.cellsAndGhosts(), [&](std::string& text, int i, int j, int k) {
            appendFormat(text, "D %2d %2d %2d", i, j, k);
            for (const Field3* field : {&flow.xvel, &flow.yvel, &flow.zvel, &flow.kinen, &flow.epsilon,
                                        &flow.flow1, &flow.flow2, &flow.flow3, &flow.Pres})
                appendFormat(text, " %14.8e", (*field)(i, j, k));
            text += '\n';
        });
    });
    file.commitOrFail("cannot open file 'result' ");
}

} // namespace

void sprintflow(const Model& model)
{
    if (std::optional<Scanner> interpol = Scanner::open("interpol"))
        writeProfiles(model, *interpol);
    else
        writeResult(model);
    showMessage("have written result file  ");
}

} // namespace juvor
