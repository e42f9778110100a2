#include "core/results/concentration_file.h"

#include "core/base/log.h"
#include "core/base/output_file.h"
#include "core/base/scanner.h"
#include "core/base/status.h"
#include "core/results/cell_lines.h"

#include <algorithm>
#include <vector>

namespace juvor {
namespace {

constexpr std::string_view kHeader = "Concentrations in volume fractions.\n"
                                     " i, j, k, concentration(size):\n\n";

/// White space may differ.
bool skipHeader(Scanner& scanner)
{
    return std::ranges::all_of(kHeader, [&](char expected) {
        char found = '\0';
        return expected == ' ' || expected == '\n' || (scanner.read(found) && found == expected);
    });
}

struct CellLine {
    Cell cell;
    std::vector<double> values; ///< by size, from 0
};

/// Consumes one line that is not blank; false unless it holds three indices and exactly as many values as
/// fit.
bool readLine(Scanner& scanner, CellLine& line)
{
    const auto readOnLine = [&](auto& value) { return !scanner.atLineEnd() && scanner.read(value); };
    const bool complete = readOnLine(line.cell.i) && readOnLine(line.cell.j) && readOnLine(line.cell.k) &&
                          std::ranges::all_of(line.values, readOnLine) && scanner.atLineEnd();
    scanner.takeLine();
    scanner.skipSpace();
    return complete;
}

/// False, with nothing stored, if the first line shows another number of sizes.
bool readCells(Scanner& scanner, const Grid& grid, std::vector<Field3>& conc)
{
    const Box accepted{{0, grid.xnumber + 1}, {0, grid.ynumber + 1}, {0, grid.znumber + 1}};
    CellLine line{.values = std::vector<double>(conc.size())};
    long skipped = 0;
    scanner.skipSpace();
    for (bool first = true; !scanner.atEnd(); first = false) {
        const bool complete = readLine(scanner, line);
        if (first && !complete)
            return false;
        if (complete && accepted.contains(line.cell))
            for (std::size_t size = 0; size < conc.size(); ++size)
                conc[size](line.cell) = line.values[size];
        else
            ++skipped;
    }
    if (skipped > 0)
        logText("Warning: %d lines of 'conres.pre' are unreadable or lie outside the grid\n", skipped);
    return true;
}

} // namespace

bool writeConRes(const Grid& grid, const Sediment& sediment)
{
    Box cells = grid.cellsAndGhosts();
    cells.k = grid.cells().k;

    OutputFile file("conres");
    file.write(kHeader);
    writeCellLines(file, cells, [&](std::string& text, int i, int j, int k) {
        appendFormat(text, "%d %d %d ", i, j, k);
        for (const Field3& conc : sediment.conc)
            appendFormat(text, "%e ", conc(i, j, k));
        text += '\n';
    });
    if (file.commit())
        return true;
    showMessage("cannot open file 'conres' ");
    return false;
}

bool readConRes(const Grid& grid, Sediment& sediment)
{
    std::optional<Scanner> scanner = Scanner::open("conres.pre");
    if (scanner && skipHeader(*scanner) && readCells(*scanner, grid, sediment.conc))
        return true;
    setMessage("have not used 'conres.pre ' file ");
    return false;
}

} // namespace juvor
