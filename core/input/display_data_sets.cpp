/*
 * Reads colour classes, contour levels and the P data sets into the display part of the model.
 * Values come from the scan's text, and a failed range test goes to scan.require with a message
 * that names the data set. readP leaves the ordinary values to readPlainDataSet and adds two
 * special cases.
 */
#include "core/input/data_sets.h"

#include "core/base/format.h"
#include "core/base/log.h"
#include "core/input/plain_data_sets.h"

#include <algorithm>

namespace juvor {

void readColourClasses(ControlScan& scan, int variable)
{
    constexpr int kMostClasses = 20;
    constexpr Limits kCodes{0, 16};
    auto& Bio = scan.model.display.Bio;
    if (variable < 0 || variable >= std::ssize(Bio))
        return;

    const std::string error = inputError(format("H %d", variable)) + "\n";
    BioData& classes = Bio[variable];
    scan.text.read(classes.count);
    scan.require(classes.count <= kMostClasses, error + "Data points must not exceed 20\n");
    // A negative count becomes 0, so what is stored can bound a loop.
    classes.count = std::max(classes.count, 0);
    for (int m = 0; m < classes.count; ++m) {
        scan.text.read(classes.limit[m], classes.colour[m], classes.pattern[m]);
        scan.require(kCodes.contains(classes.colour[m]) && kCodes.contains(classes.pattern[m]), error);
    }
}

void readContourLevels(ControlScan& scan)
{
    constexpr Limits kCounts{1, 20};
    int count = 0;
    // Without a count the earlier levels stay as they are.
    if (!scan.text.read(count))
        return;
    scan.require(kCounts.contains(count), inputError("L") + "\n");
    std::vector<double>& levels = scan.model.display.contourLevels;
    levels.resize(count);
    for (double& level : levels)
        scan.text.read(level);
}

void readP(ControlScan& scan, int number)
{
    // P 7 has no effect, but its letter must not be taken for a key.
    constexpr std::string_view kVariables = "gVvcdephzsbr"; // r: the animation without the grid
    if (char letter = ' '; number == 7)
        scan.text.read(letter);
    else
        readPlainDataSet(scan, 'P', number);
    // Looked at only after the data set is read, so on P 4 this is the letter just given; an
    // unknown one is reported but kept.
    if (const char graph = scan.model.display.graph;
        number == 4 && kVariables.find(graph) == std::string_view::npos)
        warnInLogAndOnConsole(format("Warning: %s: P 4 does not know the variable '%c'\n",
                                     scan.text.place(scan.start()), graph));
}

} // namespace juvor
