/*
 * Turns one channel description into input text or, without any file, into an allocated model.
 * Both routes take their nodes from node() and space the levels by the same formula, so a change
 * to one has to be made in the other too.
 */
#include "tests/support/channel.h"

#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/model/arrays.h"
#include "tests/support/scratch_folder.h"

namespace juvor {

// Nodes count from 1: with 9 lines over 8 m they lie 1 m apart, and i = 9 gives x = 8. A given
// bedNode replaces the rectangle entirely.
Vector3 Channel::node(int i, int j) const
{
    return bedNode ? bedNode(i, j)
                   : Vector3{length * (i - 1) / (xnumber - 1), width * (j - 1) / (ynumber - 1), 0.0};
}

std::string Channel::control() const
{
    std::string text = format("F 2 %-20s\nG 1 %d %d %d %d\nG 3", run, xnumber, ynumber, znumber, lnumber);
    // Heights in percent of the depth: 6 levels give 0, 20, 40, 60, 80 and 100. At least two
    // levels are needed, or the divisor is zero.
    for (int k = 1; k <= znumber; ++k)
        appendFormat(text, " %.12f", 100.0 * (k - 1) / (znumber - 1));
    appendFormat(text, "\nW 1 %.12g %.12g %.12g\nW 2 3 1 %d %d\n", manning, discharge, level, xnumber / 2,
                 xnumber);
    return text + dataSets + "\n";
}

std::string Channel::koordina() const
{
    std::string text;
    forEachColumnInOrder({{1, xnumber}, {1, ynumber}}, [&](int i, int j) {
        const Vector3 bed = node(i, j);
        appendFormat(text, "%d %d %.12f %.12f %.12f\n", i, j, bed.x, bed.y, bed.z);
    });
    return text;
}

void Channel::writeInputs() const
{
    putFile("control", control());
    putFile("koordina", koordina());
}

Model Channel::allocated(Settings settings) const
{
    settings.lnumber = lnumber;
    settings.ManningInit = manning;
    settings.discharge = discharge;
    settings.level = level;
    settings.initarray = {1, xnumber / 2, xnumber};
    for (int k = 1; k <= znumber; ++k)
        settings.zdistrib[k] = 100.0 * (k - 1) / (znumber - 1);

    // The model copies the settings, so they have to be complete by here.
    Model model{.settings = settings, .grid = {xnumber, ynumber, znumber}};
    fvalloc(model);
    model.sections.ManArray.fill(manning);
    Grid& grid = model.grid;
    forEachCellInOrder(grid.nodes(), [&](int i, int j, int k) {
        const Vector3 bed = node(i, j);
        grid.Xc(i, j, k) = grid.xval(i, j) = bed.x;
        grid.Yc(i, j, k) = grid.yval(i, j) = bed.y;
        // With the bed at 0 and the water at 0.5, level 2 (20 percent) lies at 0.1.
        grid.zval(i, j, k) = bed.z + (level - bed.z) * settings.zdistrib[k] * 0.01;
    });
    return model;
}

} // namespace juvor
