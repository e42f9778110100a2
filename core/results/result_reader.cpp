/*
 * Rebuilds the flow field from text records, each started by one capital letter. One loop over the
 * pieces of the file takes a character at a time and hands the scanner to the reader for that
 * letter, passing over other characters. Cell records fill the fields and the diffusivity, and a
 * flag per cell marks those that came complete. Bed shear is derived last, from the energy just
 * read, so it replaces the values of S records in the columns that both cover.
 */
#include "core/results/result_file.h"

#include "core/base/arithmetic.h"
#include "core/base/input_pieces.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"

#include <algorithm>
#include <array>
#include <span>

namespace juvor {
namespace {

using FlowField = Field3 Flow::*;

// The values of the records A, B and D or E, in their order.
constexpr std::array kWithoutFluxes{&Flow::xvel, &Flow::yvel,  &Flow::zvel,
                                    &Flow::Pres, &Flow::kinen, &Flow::epsilon};
constexpr std::array kWithoutPressure{&Flow::xvel,    &Flow::yvel,  &Flow::zvel,  &Flow::kinen,
                                      &Flow::epsilon, &Flow::flow1, &Flow::flow2, &Flow::flow3};
// The order must match the D lines that writeResult prints, with Pres last.
constexpr std::array kAllFields{&Flow::xvel,  &Flow::yvel,  &Flow::zvel,  &Flow::kinen, &Flow::epsilon,
                                &Flow::flow1, &Flow::flow2, &Flow::flow3, &Flow::Pres};

// Sizes that cannot be read are passed over; only three readable numbers that differ from the grid
// end the program.
void checkGridSizes(Scanner& scanner, const Grid& grid)
{
    Cell sizes;
    if (scanner.read(sizes.i, sizes.j, sizes.k) && sizes != Cell{grid.xnumber, grid.ynumber, grid.znumber})
        fail(Exit::WrongFile, " Error in reading result file", scanner.place());
}

void readBedShear(Scanner& scanner, const Grid& grid, Flow& flow)
{
    Column column;
    if (scanner.read(column.i, column.j) && grid.cells().i.contains(column.i) &&
        grid.nodes().j.contains(column.j))
        scanner.read(flow.bedshear(column));
}

/// Marks the cell in `complete` if none of its values is missing.
void readCell(Scanner& scanner, std::span<const FlowField> fields, Model& model, Flags3& complete)
{
    Cell cell;
    if (!scanner.read(cell.i, cell.j, cell.k) || !model.grid.cellsAndGhosts().contains(cell))
        return;
    Flow& flow = model.flow;
    // all_of stops at the first value that cannot be read, so later fields keep their values and
    // the cell stays unmarked.
    if (std::ranges::all_of(fields, [&](FlowField field) { return scanner.read((flow.*field)(cell)); }))
        complete(cell) = 1;
    // Also done for an incomplete cell, from whatever it then holds; kTiny keeps the divisor from
    // zero where epsilon is zero.
    flow.diff(cell) = kCmu * square(flow.kinen(cell)) / (flow.epsilon(cell) * model.settings.Schmidt + kTiny);
}

/// One character, with the record that it starts.
void readStep(Scanner& scanner, Model& model, Flags3& complete)
{
    switch (scanner.next()) {
    case 'A':
        return readCell(scanner, kWithoutFluxes, model, complete);
    case 'B':
        return readCell(scanner, kWithoutPressure, model, complete);
    case 'C':
        return checkGridSizes(scanner, model.grid);
    case 'D':
    case 'E':
        return readCell(scanner, kAllFields, model, complete);
    case 'S':
        return readBedShear(scanner, model.grid, model.flow);
    default:
        return;
    }
}

void readRecords(InputPieces& file, Model& model)
{
    const Grid& grid = model.grid;
    Flags3 complete(model.flow.xvel.extents());
    // One budget for all pieces: a whole record costs one step, as does a stray character. A grid
    // of 10 by 10 by 10 gets 20 * 10 * 10 * 11 = 22000 steps.
    long stepsLeft = 20L * grid.xnumber * grid.ynumber * (1 + grid.znumber);
    while (std::optional<Scanner> piece = file.next()) {
        for (; stepsLeft > 0 && !piece->atEnd(); --stepsLeft)
            readStep(*piece, model, complete);
        if (warnIfStoppedEarly(*piece))
            break;
    }

    const std::size_t cells = grid.cellsAndGhosts().size();
    if (const std::size_t missing = cells - std::ranges::count(complete.values(), 1); missing > 0)
        logText("Warning: %d of %d cells are missing from 'result'\n", missing, cells);
}

void deriveBedShear(const Grid& grid, Flow& flow)
{
    forEachColumnInOrder({grid.cellsAndGhosts().i, grid.cells().j},
                         [&](int i, int j) { flow.bedshear(i, j) = kShearPerEnergy * flow.kinen(i, j, 2); });
}

} // namespace

void readres(Model& model)
{
    // True for the D of a record, but not for the lower-case e that the writer puts in exponents,
    // as in 1.5e-03.
    const auto isCapital = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::optional<InputPieces> file = InputPieces::open("result", isCapital);
    if (!file) {
        showMessage("cannot open file 'result' ");
        fail(Exit::FileOrMemory, " cannot open file 'result' ");
    }
    setProgram(" Readres-reading results ");
    logText(" In readres \n\n");
    show();

    clearArithmeticFaults();
    readRecords(*file, model);
    deriveBedShear(model.grid, model.flow);
    checkArithmetic("the reading of 'result'");

    logText("Have read result file\n");
    model.iteration.FlagInitialized = true;
    showMessage(" Have finished reading 'result'");
}

} // namespace juvor
