/*
 * Writes diagnostics of the flow to the log and to files: single equations, the energy head of a
 * cross-section and the forces on outblocked boxes. None of it changes the model. Files that grow
 * by a block per time step go through recordTimeStep, which starts them anew at step 1. A
 * TimeStepRecordsMark taken before a step remembers their lengths, and its cutBack removes what a
 * step that is taken back has added.
 */
#include "flow/flow_log.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "flow/axis.h"
#include "flow/equation_solver.h"
#include "flow/free_surface.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace juvor {
namespace {

void logDebugDump(const Model& model, const Field3& f, int i, int j, int k)
{
    const DiscreteEquation& eq = model.equation;
    const Flow& flow = model.flow;
    const Cell c{i, j, k};
    std::string text = format("Debug dump for (%d,%d,%d,%d)\n", i, j, k, eq.Equation);
    appendFormat(text, "f, ap, source = %e %e %e\n", f(c), eq.wap(c), eq.source(c));
    // A face flux is stored with the cell on the low side of the face, so the flux towards i - 1
    // is read there and the one towards i + 1 at the cell itself.
    appendFormat(text, "fe, ae, flowe = %e %e %e\n", f(i - 1, j, k), eq.ae(c), flow.flow1(i - 1, j, k));
    appendFormat(text, "fw, aw, floww = %e %e %e\n", f(i + 1, j, k), eq.aw(c), flow.flow1(c));
    appendFormat(text, "fs, as, flows = %e %e %e\n", f(i, j - 1, k), eq.as(c), flow.flow2(i, j - 1, k));
    appendFormat(text, "fn, an, flown = %e %e %e\n", f(i, j + 1, k), eq.an(c), flow.flow2(c));
    appendFormat(text, "fb, ab, flowb = %e %e %e\n", f(i, j, k - 1), eq.wab(c), flow.flow3(i, j, k - 1));
    appendFormat(text, "ft, at, flowt = %e %e %e\n", f(i, j, k + 1), eq.wat(c), flow.flow3(c));
    if (isSecondOrder(model, eq.Equation)) {
        appendFormat(text, "fee,aee = %e %e\n", f(i - 2, j, k), eq.aee(c));
        // For a cell beyond the last, i = xnumber + 1, the value two cells on is not read and 0 is
        // printed.
        appendFormat(text, "fww, aww = %e %e\n", i <= model.grid.xnumber ? f(i + 2, j, k) : 0.0, eq.aww(c));
        appendFormat(text, "fss, ass = %e %e\n", f(i, j - 2, k), eq.ass(c));
        appendFormat(text, "fnn, ann = %e %e\n", j <= model.grid.ynumber ? f(i, j + 2, k) : 0.0, eq.ann(c));
        appendFormat(text, "fbb, abb = %e %e\n", f(i, j, k - 2), eq.abb(c));
        appendFormat(text, "ftt, att = %e %e\n", k <= model.grid.znumber ? f(i, j, k + 2) : 0.0, eq.att(c));
    }
    appendToLog(text);
}

/// From the pressure in the water beside the four vertical sides, N.
Vector3 forceOn(const Model& model, const Box& box)
{
    Vector3 force;
    if (box.size() == 0)
        return force;
    for (const Axis axis : {kAxisJ, kAxisI}) {
        // Area vectors point along the axis: pressure on the low side pushes that way and is
        // added, pressure on the high side is subtracted. The low face is stored with the cell
        // outside the box.
        forEachCellInOrder(axis.firstLayer(box), [&](int i, int j, int k) {
            const Cell outside = axis.shifted({i, j, k}, -1);
            force = force + model.flow.Pres(outside) * axis.areaVector(model.geometry, outside);
        });
        forEachCellInOrder(axis.lastLayer(box), [&](int i, int j, int k) {
            force = force -
                    model.flow.Pres(axis.shifted({i, j, k}, 1)) * axis.areaVector(model.geometry, {i, j, k});
        });
    }
    return force;
}

} // namespace

void logDebugDumps(const Model& model, const Field3& f)
{
    for (const DebugDumpData& record : model.settings.DebugDump)
        if (record.eq == model.equation.Equation)
            logDebugDump(model, f, record.i, record.j, record.k);
}

void logSpecificEnergy(const Model& model)
{
    constexpr double kHeadPerMassFluxSquared = 5.0969e-08; // 1 / (2 g rho^2)
    const int section = model.settings.SpecEnergy;
    if (section < 1)
        return;
    const Grid& grid = model.grid;
    const Flow& flow = model.flow;
    // The head above the bed is the height plus the pressure head. Only a transient surface puts the weight
    // of the water into the pressure; otherwise the pressure adds to that under the surface of the grid, and
    // the depth takes the place of the height.
    const bool carriesWeight = model.settings.FlagTFS == 1;
    // With the bed at 10 m and a layer from 10.5 to 11 m, a transient surface gives 0.75 m;
    // otherwise the full depth counts in each layer.
    const auto staticHead = [&](Column node, int k) {
        return carriesWeight ? 0.5 * (grid.zval(node, k - 1) + grid.zval(node, k)) - grid.zval(node, 1)
                             : grid.depth(node);
    };
    // The ghost cells at the ends of the grid stand for the cells inside them.
    const auto pressureUnderSurface = [&](int i, int j, int k) {
        // At section 1 the cell i = 1 reads column 2, and at section xnumber the cell beyond it
        // reads column xnumber.
        const Column column{std::clamp(i, 2, grid.xnumber), j};
        return flow.Pres(column, k) - surfacePressure(grid, model.geometry, flow, column);
    };
    double energy = 0.0;
    double totalArea = 0.0;
    forEachCellInOrder(kAxisI.with(grid.cells(), {section, section}), [&](int i, int j, int k) {
        const double area = model.geometry.m_ar_x(i, j, k);
        const double head = 0.5 * (staticHead({i, j - 1}, k) + staticHead({i, j}, k));
        const double pressure = 0.5 * (pressureUnderSurface(i, j, k) + pressureUnderSurface(i + 1, j, k));
        // flow1 is density times velocity times area, so the first term is the area times the
        // velocity head: 2000 kg/s through 1 m2 is 2 m/s and gives 0.204 m. Weighting by area
        // makes the quotient below a mean.
        energy += square(flow.flow1(i, j, k)) / area * kHeadPerMassFluxSquared +
                  area * (head + pressure / (kWaterDensity * kGravity));
        totalArea += area;
    });
    logText("Specifice energy for section %d = %e\n", section, energy / totalArea);
}

void logForces(const Model& model)
{
    std::string text;
    int number = 0;
    for (const OutBlockData& record : model.settings.OutBlock) {
        const Vector3 force = forceOn(model, record.box());
        appendFormat(text, "Forces on block %d : %lg, %lg N in x and y direction\n", ++number, force.x,
                     force.y);
    }
    // Without boxes the text is empty, but step 1 still starts the file anew.
    if (!recordTimeStep(kForceLogName, model.iteration.Iter, text))
        throw FatalError(Exit::FileOrMemory, "cannot open file 'forcelog'");
}

bool recordTimeStep(const std::string& name, long Iter, std::string_view text)
{
    return (Iter != 1 || restartFile(name)) && appendToFile(name, text);
}

TimeStepRecordsMark::TimeStepRecordsMark(long Iter)
{
    // The marks stay 0, so that cutBack empties both files.
    if (Iter == 1)
        return;
    for (std::size_t n = 0; n < kNames.size(); ++n) {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(kNames[n], missing);
        // On an error file_size returns the largest possible value, which would keep cutBack from
        // cutting; a file that is not there yet counts as empty.
        sizes_[n] = missing ? 0 : size;
    }
}

void TimeStepRecordsMark::cutBack() const
{
    for (std::size_t n = 0; n < kNames.size(); ++n) {
        std::error_code trouble;
        const std::uintmax_t size = std::filesystem::file_size(kNames[n], trouble);
        // resize_file would lengthen a file that is shorter than its mark, so just longer ones are
        // cut.
        if (trouble || size <= sizes_[n])
            continue;
        std::filesystem::resize_file(kNames[n], sizes_[n], trouble);
        if (trouble)
            logText("Warning: the blocks of the step taken back stay in '%s': %s\n", kNames[n],
                    trouble.message());
    }
}

} // namespace juvor
