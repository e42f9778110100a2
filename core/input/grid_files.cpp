/*
 * Builds the node positions of the grid from text files and writes the plan grid back. readGrid
 * runs readKoordina, whose steps hand on a map of the nodes given: readNodes fills it while
 * storing the nodes, linesToFill uses it to settle which directions are coarse, and
 * requireAllNodes tests it against that choice. Only then does refine spread coarse lines over the
 * whole grid. Last, the positions on each level are copied from the plan grid or read by ReadXCYC,
 * which also replaces the levels.
 */
#include "core/input/grid_files.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "core/base/status.h"
#include "core/grid/node_levels.h"
#include "core/model/arrays.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace juvor {
namespace {

using GivenNodes = Field<std::int8_t, 2>;

struct NodeLine {
    Column node;
    double x = 0.0, y = 0.0, bed = 0.0, top = 0.0;
};

void storeNode(const NodeLine& line, const Settings& settings, Grid& grid)
{
    grid.xval(line.node) = line.x;
    grid.yval(line.node) = line.y;
    layLevels(grid, settings, line.node, line.bed, line.top - line.bed);
}

// Looks at the next number without consuming it. An i of 500 or more ends the file only where the
// grid has no such line: with 600 nodes in i, 500 is an ordinary node, while 999 is the mark.
bool atEndMark(Scanner& text, const Grid& grid)
{
    constexpr int kEndMark = 500; // as an i beyond the grid
    const std::size_t start = text.position();
    int i = 0;
    text.read(i);
    text.rewind(start);
    return i >= kEndMark && i > grid.cellsAndGhosts().i.last;
}

/// Consumes nothing if it fails. A node may run over several lines, but one that then stops in the middle of
/// a line lacks a value and has taken it from the next node.
bool readNodeLine(Scanner& text, const Settings& settings, NodeLine& line)
{
    const std::size_t start = text.position();
    const std::string_view ahead = text.rest();
    if (text.read(line.node.i, line.node.j, line.x, line.y, line.bed) &&
        (settings.isOpenChannel() || text.read(line.top))) {
        // If "3 4 1.0 2.0" lacks its bed, the read takes the 3 that starts the next line and stops
        // there. A line break inside the text taken, with more text behind it, shows this, and the
        // rewind saves the next node.
        const std::string_view taken = ahead.substr(0, text.position() - start);
        if (taken.find('\n') == std::string_view::npos || text.atLineEnd())
            return true;
    }
    text.rewind(start);
    return false;
}

// The first 20 lines are named, the 21st brings a summary and later ones pass silently.
void skipUnreadableLine(Scanner& text, int earlierOnes)
{
    constexpr int kMostWarnings = 20;
    text.takeLine();
    if (earlierOnes < kMostWarnings)
        logText("Warning: %s cannot be read and is skipped\n", text.place());
    else if (earlierOnes == kMostWarnings)
        logText("Warning: more lines of koordina cannot be read and are skipped\n");
}

// The bed is compared as it was read, from givenBeds, not with a level that layLevels made of it.
bool movesNode(const NodeLine& line, const Grid& grid, double earlierBed)
{
    return grid.xval(line.node) != line.x || grid.yval(line.node) != line.y || earlierBed != line.bed;
}

/// A node given twice takes its later values; where they differ, that may be a slip of an index.
void warnOfMovedNode(const Scanner& text, const NodeLine& line, int earlierOnes)
{
    constexpr int kMostWarnings = 20;
    if (earlierOnes < kMostWarnings)
        warnInLogAndOnConsole(
            format("Warning: %s gives node %d %d again, with other values, which replace the earlier ones\n",
                   text.place(), line.node.i, line.node.j));
    else if (earlierOnes == kMostWarnings)
        warnInLogAndOnConsole("Warning: more nodes of koordina are given again with other values\n");
}

// Returns a field that holds 1 for each node the file gave. A node outside the grid's storage is
// passed over silently; one among the ghosts is stored, but requireAllNodes does not ask for it.
GivenNodes readNodes(Scanner& text, const Settings& settings, Grid& grid)
{
    constexpr long kLinesPerNode = 5;
    constexpr double kLeastDepth = 0.01; // m

    const Box stored = grid.cellsAndGhosts();
    GivenNodes given(grid.xval.extents());
    Field2 givenBeds(grid.xval.extents());
    double waterLevel = settings.level;
    int unreadable = 0;
    int moved = 0;
    // Skipped lines use up the allowance too, so the number of rounds is bounded: 20 by 10 nodes
    // allow 1000 lines.
    for (long lines = kLinesPerNode * grid.xnumber * grid.ynumber; lines > 0; --lines) {
        text.skipSpace();
        if (text.atEnd() || atEndMark(text, grid))
            break;
        NodeLine line;
        if (!readNodeLine(text, settings, line)) {
            skipUnreadableLine(text, unreadable++);
            continue;
        }
        if (!stored.i.contains(line.node.i) || !stored.j.contains(line.node.j))
            continue;
        if (settings.isOpenChannel()) {
            // Keeps a least depth of water above the bed. With a level of 5, a bed of 5.2 raises
            // it to 5.21, which then holds for the lines that follow.
            if (line.bed > waterLevel - kLeastDepth)
                waterLevel = line.bed + kLeastDepth;
            line.top = waterLevel;
        }
        // Must come before storeNode, which overwrites the values compared.
        if (given(line.node) != 0 && movesNode(line, grid, givenBeds(line.node)))
            warnOfMovedNode(text, line, moved++);
        storeNode(line, settings, grid);
        // Set to 1, not counted up, so that a repeated node counts once in requireAllNodes.
        given(line.node) = 1;
        givenBeds(line.node) = line.bed;
    }
    return given;
}

/// Refining reaches only odd lines, so the last of an even number has to be given under its own index.
bool isNeeded(int line, int lines, bool coarse)
{
    // Of 7 lines a coarse file has to give 1 to 4; of 8 it has to give 1 to 4 and 8.
    return !coarse || line <= (lines + 1) / 2 || (line == lines && lines % 2 == 0);
}

/// The first line in i (or j) that refining would fill in, but that the file gives itself.
std::optional<int> givenFilledLine(const GivenNodes& given, const Grid& grid, bool alongI)
{
    std::optional<int> found;
    // Keeps the smallest index, not the first one met, since the same loop order serves both
    // directions.
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        const auto [line, lines] = alongI ? std::pair(i, grid.xnumber) : std::pair(j, grid.ynumber);
        if (given(i, j) != 0 && !isNeeded(line, lines, true) && (!found || line < *found))
            found = line;
    });
    return found;
}

/// A file that gives a line between those of option D or J holds every line, as "koordina.new" does:
/// refining it would squeeze the grid into half its length. It is read whole.
CoarseLines linesToFill(const GivenNodes& given, const Grid& grid, CoarseLines coarse)
{
    for (const auto& [alongI, option, direction] :
         {std::tuple(true, 'D', 'i'), std::tuple(false, 'J', 'j')}) {
        // Refers to the local copy, so each direction is switched off by itself and the result
        // goes back to the caller.
        bool& fill = alongI ? coarse.alongI : coarse.alongJ;
        if (!fill)
            continue;
        if (const std::optional<int> line = givenFilledLine(given, grid, alongI)) {
            logText("Warning: koordina gives line %c = %d, which option %c of F 7 fills in: it is read as a "
                    "file of every line in %c\n",
                    direction, *line, option, direction);
            fill = false;
        }
    }
    return coarse;
}

void requireAllNodes(const GivenNodes& given, const Grid& grid, CoarseLines coarse)
{
    long needed = 0;
    long found = 0;
    std::optional<Column> missing;
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        if (!isNeeded(i, grid.xnumber, coarse.alongI) || !isNeeded(j, grid.ynumber, coarse.alongJ))
            return;
        ++needed;
        found += given(i, j);
        if (given(i, j) == 0 && !missing)
            missing = Column{i, j};
    });
    if (missing)
        fvfree(Exit::BadGrid,
               format("Error in reading koordina file\nHave only read %d coordinates in koordina file\n"
                      "Necessary coordinates: %d\n",
                      found, needed),
               format("koordina, no line for node (%d, %d)", missing->i, missing->j));
}

void copyNode(Grid& grid, Column node, Column from)
{
    grid.xval(node) = grid.xval(from);
    grid.yval(node) = grid.yval(from);
    for (int k = 1; k <= grid.znumber; ++k)
        grid.zval(node, k) = grid.zval(from, k);
}

void placeMidway(Grid& grid, Column node, Column a, Column b)
{
    // Halving before adding keeps the midpoint of two finite values from overflowing;
    // requireFiniteLevels has already run and would not notice.
    grid.xval(node) = 0.5 * grid.xval(a) + 0.5 * grid.xval(b);
    grid.yval(node) = 0.5 * grid.yval(a) + 0.5 * grid.yval(b);
    for (int k = 1; k <= grid.znumber; ++k)
        grid.zval(node, k) = 0.5 * grid.zval(a, k) + 0.5 * grid.zval(b, k);
}

/// Spreads the given lines over twice as many; nodeAt(line, n) is node n of a line.
/// Working downwards keeps every given line intact until it has been used.
template <typename NodeAt>
void refine(Grid& grid, int lines, int nodesPerLine, NodeAt nodeAt)
{
    for (int m = (lines + 1) / 2; m >= 2; --m)
        for (int n = 1; n <= nodesPerLine + 1; ++n) {
            copyNode(grid, nodeAt(2 * m - 1, n), nodeAt(m, n));
            placeMidway(grid, nodeAt(2 * m - 2, n), nodeAt(m - 1, n), nodeAt(m, n));
        }
}

// Two finite numbers can differ by more than a double holds: a top of 1e308 over a bed of -1e308
// gives an infinite depth.
void requireFiniteLevels(const Grid& grid)
{
    const auto overflows = [&](int i, int j, int k) { return !std::isfinite(grid.zval(i, j, k)); };
    if (const std::optional<Cell> node = findCell(grid.cellsAndGhosts(), overflows))
        fail(Exit::BadGrid, format("Error, the depth at node (%d, %d) is too large\n", node->i, node->j),
             "koordina");
}

// The coarse directions are settled before the nodes are counted, as the number needed depends on
// them. Levels are tested before refining, while a node still has the index under which the file
// gives it.
void readKoordina(Grid& grid, const Settings& settings, CoarseLines coarse)
{
    Scanner text = openRequiredInput("koordina");
    const GivenNodes given = readNodes(text, settings, grid);
    coarse = linesToFill(given, grid, coarse);
    requireAllNodes(given, grid, coarse);
    requireFiniteLevels(grid);
    if (coarse.alongI)
        refine(grid, grid.xnumber, grid.ynumber, [](int i, int j) { return Column{i, j}; });
    // Here a line has a constant j, so the arguments swap places.
    if (coarse.alongJ)
        refine(grid, grid.ynumber, grid.xnumber, [](int j, int i) { return Column{i, j}; });
}

} // namespace

Scanner openRequiredInput(std::string_view name)
{
    std::optional<Scanner> text = Scanner::open(name);
    if (!text) {
        setMessage(format("cannot open file '%s' ", name));
        fail(Exit::MissingInput, format("Error, cannot open file '%s'\n", name));
    }
    return std::move(*text);
}

void readGrid(Grid& grid, const Settings& settings, CoarseLines coarse)
{
    // Whether threads share its loops follows from the cells of the grid, as for an iteration.
    withTeam(grid.cells().size(), [&] {
        readKoordina(grid, settings, coarse);
        if (settings.FlagXCYC)
            return ReadXCYC(grid);
        // Grid lines are vertical here: all levels of a column share its plan position.
        forEachCell(grid.nodes(), [&](int i, int j, int k) {
            grid.Xc(i, j, k) = grid.xval(i, j);
            grid.Yc(i, j, k) = grid.yval(i, j);
        });
    });
}

// The file holds all Xc, then all Yc, then all levels. For 10 by 5 by 4 nodes that is 600 values,
// with Yc starting at the 201st.
void ReadXCYC(Grid& grid)
{
    std::optional<Scanner> text = Scanner::open("XCYC");
    if (!text)
        fail(Exit::FileOrMemory, "cannot open file 'XCYC' ");
    logText("Reading data from XCYC\n");

    std::size_t found = 0;
    for (Field3* coordinate : {&grid.Xc, &grid.Yc, &grid.zval})
        forEachCellInOrder(grid.nodes(), [&](int i, int j, int k) {
            if (!text->read((*coordinate)(i, j, k)))
                fail(Exit::BadGrid,
                     format("Error in reading XCYC file\nHave only read %d of %d values\n", found,
                            3 * grid.nodes().size()),
                     text->place());
            ++found;
        });
}

// The values follow the order in which readNodeLine takes them, so the result can serve as a
// koordina file.
void writekoor(const Grid& grid, const Settings& settings)
{
    OutputFile file("koordina.new");
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        file.print("%d %d %lf %lf %lf", i, j, grid.xval(i, j), grid.yval(i, j), grid.zval(i, j, 1));
        if (!settings.isOpenChannel())
            file.print(" %lf", grid.zval(i, j, grid.znumber));
        file.print("\n");
    });
    file.commitOrFail("cannot open file 'koordina.new' ");
}

} // namespace juvor
