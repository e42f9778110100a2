#include "core/results/result_file.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/scanner.h"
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
constexpr std::array kAllFields{&Flow::xvel,  &Flow::yvel,  &Flow::zvel,  &Flow::kinen, &Flow::epsilon,
                                &Flow::flow1, &Flow::flow2, &Flow::flow3, &Flow::Pres};

class ResultReader {
public:
    ResultReader(Scanner& scanner, Model& model)
        : scanner_(scanner), grid_(model.grid), flow_(model.flow), schmidt_(model.settings.Schmidt),
          complete_(model.flow.xvel.extents())
    {
    }

    /// One character, with the record that it starts.
    void step()
    {
        switch (scanner_.next()) {
        case 'A':
            return readCell(kWithoutFluxes);
        case 'B':
            return readCell(kWithoutPressure);
        case 'C':
            return checkGridSizes();
        case 'D':
        case 'E':
            return readCell(kAllFields);
        case 'S':
            return readBedShear();
        default:
            return;
        }
    }

    /// The cells that no complete record has named.
    std::size_t missingCells() const
    {
        return grid_.cellsAndGhosts().size() - std::ranges::count(complete_.values(), 1);
    }

private:
    void readCell(std::span<const FlowField> fields)
    {
        Cell cell;
        if (!scanner_.read(cell.i, cell.j, cell.k) || !grid_.cellsAndGhosts().contains(cell))
            return;
        if (std::ranges::all_of(fields, [&](FlowField field) { return scanner_.read((flow_.*field)(cell)); }))
            complete_(cell) = 1;
        flow_.diff(cell) = kCmu * square(flow_.kinen(cell)) / (flow_.epsilon(cell) * schmidt_ + kTiny);
    }

    void checkGridSizes()
    {
        Cell sizes;
        if (scanner_.read(sizes.i, sizes.j, sizes.k) &&
            sizes != Cell{grid_.xnumber, grid_.ynumber, grid_.znumber})
            fail(Exit::WrongFile, " Error in reading result file", scanner_.place());
    }

    void readBedShear()
    {
        Column column;
        if (scanner_.read(column.i, column.j) && grid_.cells().i.contains(column.i) &&
            grid_.nodes().j.contains(column.j))
            scanner_.read(flow_.bedshear(column));
    }

    Scanner& scanner_;
    const Grid& grid_;
    Flow& flow_;
    double schmidt_;
    Flags3 complete_;
};

void readRecords(Scanner& scanner, Model& model)
{
    const Grid& grid = model.grid;
    const long mostSteps = 20L * grid.xnumber * grid.ynumber * (1 + grid.znumber);
    ResultReader reader(scanner, model);
    for (long step = 0; step < mostSteps && !scanner.atEnd(); ++step)
        reader.step();

    warnIfStoppedEarly(scanner);
    if (const std::size_t missing = reader.missingCells(); missing > 0)
        logText("Warning: %d of %d cells are missing from 'result'\n", missing, grid.cellsAndGhosts().size());
}

void deriveBedShear(const Grid& grid, Flow& flow)
{
    forEachColumnInOrder({grid.cellsAndGhosts().i, grid.cells().j},
                         [&](int i, int j) { flow.bedshear(i, j) = kShearPerEnergy * flow.kinen(i, j, 2); });
}

} // namespace

void readres(Model& model)
{
    std::optional<Scanner> scanner = Scanner::open("result");
    if (!scanner) {
        showMessage("cannot open file 'result' ");
        fail(Exit::FileOrMemory, " cannot open file 'result' ");
    }
    setProgram(" Readres-reading results ");
    logText(" In readres \n\n");
    show();

    clearArithmeticFaults();
    readRecords(*scanner, model);
    deriveBedShear(model.grid, model.flow);
    checkArithmetic("the reading of 'result'");

    logText("Have read result file\n");
    model.iteration.FlagInitialized = true;
    showMessage(" Have finished reading 'result'");
}

} // namespace juvor
