/*
 * Saves the sediment concentrations as text, one line per cell with its indices and a value for
 * each size, and loads such a text back into the same fields. Loading first checks the header and
 * the first line of cells against the current number of sizes, and stores nothing before that test
 * passes. After it, a bad line is counted and skipped while the others are kept.
 */
#include "core/results/concentration_file.h"

#include "core/base/input_pieces.h"
#include "core/base/log.h"
#include "core/base/output_file.h"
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
    // A blank or line break in the expected header consumes nothing, so only the visible
    // characters are compared, one read for each.
    return std::ranges::all_of(kHeader, [&](char expected) {
        char found = '\0';
        return expected == ' ' || expected == '\n' || (scanner.read(found) && found == expected);
    });
}

struct CellLine {
    explicit CellLine(std::size_t sizes) : values(sizes) {}

    Cell cell;
    std::vector<double> values; ///< by size, from 0
};

/// Consumes one line; false unless it holds three indices and exactly as many values as
/// fit.
bool readLine(Scanner& scanner, CellLine& line)
{
    // The test for the line end before each read stops a short line from borrowing numbers from
    // the next one.
    const auto readOnLine = [&](auto& value) { return !scanner.atLineEnd() && scanner.read(value); };
    const bool complete = readOnLine(line.cell.i) && readOnLine(line.cell.j) && readOnLine(line.cell.k) &&
                          std::ranges::all_of(line.values, readOnLine) && scanner.atLineEnd();
    // Runs after a failure too, so that a bad line costs only itself and the loop in readCells
    // moves on.
    scanner.takeLine();
    return complete;
}

/// Skips the header; true if that, and the number of sizes on the first line of cells, are as we write them.
bool beginsAsExpected(Scanner& scanner, std::size_t sizes)
{
    if (!skipHeader(scanner))
        return false;
    scanner.skipSpace();
    // The trial works on a copy, which leaves the first line of cells for readCells to store.
    Scanner trial = scanner;
    CellLine line(sizes);
    return scanner.atEnd() || readLine(trial, line);
}

/// Returns how many lines could not be used.
long readCells(Scanner& scanner, const Grid& grid, std::vector<Field3>& conc)
{
    // Indices from the file address the fields directly, so they are bounded here; an xnumber of
    // 10 admits i from 0 to 11.
    const Box accepted{{0, grid.xnumber + 1}, {0, grid.ynumber + 1}, {0, grid.znumber + 1}};
    CellLine line(conc.size());
    long skipped = 0;
    for (scanner.skipSpace(); !scanner.atEnd(); scanner.skipSpace()) {
        if (readLine(scanner, line) && accepted.contains(line.cell))
            for (std::size_t size = 0; size < conc.size(); ++size)
                conc[size](line.cell) = line.values[size];
        else
            ++skipped;
    }
    return skipped;
}

} // namespace

void writeConRes(const Grid& grid, const Sediment& sediment)
{
    // Ghost columns are written too, but in k only the layers of grid.cells().
    Box cells = grid.cellsAndGhosts();
    cells.k = grid.cells().k;

    OutputFile file("conres");
    file.write(kHeader);
    withTeam(grid.cells().size(), [&] {
        writeCellLines(file, cells, [&](std::string& text, int i, int j, int k) {
            appendFormat(text, "%d %d %d ", i, j, k);
            for (const Field3& conc : sediment.conc)
                appendFormat(text, "%e ", conc(i, j, k));
            text += '\n';
        });
    });
    file.commitOrFail("cannot open file 'conres' ");
}

bool readConRes(const Grid& grid, Sediment& sediment)
{
    std::optional<InputPieces> file = InputPieces::open("conres.pre", [](char) { return true; });
    std::optional<Scanner> piece = file ? file->next() : std::nullopt;
    if (!piece || !beginsAsExpected(*piece, sediment.conc.size())) {
        setMessage("have not used 'conres.pre ' file ");
        return false;
    }

    long skipped = 0;
    for (; piece; piece = file->next())
        skipped += readCells(*piece, grid, sediment.conc);
    if (skipped > 0)
        logText("Warning: %d lines of 'conres.pre' are unreadable or lie outside the grid\n", skipped);
    return true;
}

} // namespace juvor
