#include "core/input/data_sets.h"

#include "core/base/log.h"
#include "core/input/plain_data_sets.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

/// Fills the field with the very next characters, whatever they are.
void readFixedWidth(ControlScan& scan, int number, std::span<char> field)
{
    constexpr std::string_view kKeys = "FGHIKLNPSTW";
    const std::string_view taken = scan.text.take(field.size());
    std::ranges::copy(taken, field.begin());
    if (taken.find_first_of(kKeys, taken.find('\n')) != std::string_view::npos)
        scan.warn(format("F %d takes %d characters and swallows a data set from the next line", number,
                         field.size()));
}

void readOptions(ControlScan& scan)
{
    struct Option {
        char letter;
        bool& flag;
        bool value = true;
    };
    Settings& s = scan.settings;
    const Option options[] = {
        {'A', s.FlagDiffNonVert, false},
        {'B', s.FlagBedslopeCorrection},
        {'C', s.FlagInZero, false},
        {'D', scan.coarseLines.alongI},
        {'E', s.FlagFlowDirCor},
        {'I', s.FlagInflowDirection},
        {'J', scan.coarseLines.alongJ},
        {'P', s.FlagBedPoros},
        {'V', s.FlagPlotVertical},
        {'X', s.FlagXCYC},
        {'Z', s.FlagZ0Small},
    };

    readFixedWidth(scan, 7, std::span(s.options).subspan(1));
    for (const Option& option : options)
        if (std::ranges::count(s.options, option.letter) > 0)
            option.flag = option.value;
}

void readReposeAngle(ControlScan& scan)
{
    if (double degrees = 0.0; scan.text.read(degrees))
        scan.settings.SinReposeAngle = sineOfReposeAngle(degrees);
}

} // namespace

double sineOfReposeAngle(double degrees)
{
    return std::sin(degrees * kRadiansPerDegree);
}

bool isPrintable(char character)
{
    return character >= ' ' && character <= '~';
}

void readTitle(ControlScan& scan)
{
    std::string title;
    do
        title += scan.text.next();
    while (isPrintable(title.back()) && title.size() <= kTitleLength);
    title.back() = ' ';
    scan.settings.Title.replace(0, title.size(), title);
}

void readF(ControlScan& scan, int number)
{
    constexpr std::string_view kFormulas = "REMYSAI";
    switch (number) {
    case 2:
        return readFixedWidth(scan, number, scan.settings.run);
    case 5:
        return readReposeAngle(scan);
    case 7:
        return readOptions(scan);
    case 10:
        readPlainDataSet(scan, 'F', number);
        return scan.require(kFormulas.find(scan.settings.SedimentFormula) != std::string_view::npos,
                            "Error for F 10 in control");
    case 27:
        readPlainDataSet(scan, 'F', number);
        return logText("Using SOU scheme for sediment calculations\n");
    default:
        return readPlainDataSet(scan, 'F', number);
    }
}

} // namespace juvor
