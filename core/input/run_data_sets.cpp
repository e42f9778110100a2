/*
 * Reads the title and the F data sets from the control text into the settings. readF picks the
 * reader by number and hands any number without a case of its own to readPlainDataSet. The run
 * string and the options are taken as a fixed count of characters, line breaks included, so their
 * readers also look for text that does not belong there. A run string without any letter that runs
 * is refused, while single unknown letters only cause a warning.
 */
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
    // Key letters count only behind the first line break. In a field without one, find gives npos,
    // and a search from npos finds nothing, so no warning comes.
    constexpr std::string_view kKeys = "FGHIKLNPSTW";
    const std::string_view taken = scan.text.take(field.size());
    std::ranges::copy(taken, field.begin());
    if (taken.find_first_of(kKeys, taken.find('\n')) != std::string_view::npos)
        scan.warn(format("F %d takes %d characters and swallows a data set from the next line", number,
                         field.size()));
}

/// The letters of a fixed-width field up to the first white space behind them; the rest may be a comment.
std::string_view firstWord(std::string_view field)
{
    // A blank field gives npos, which min turns into the field's size, an empty word at its end.
    // NUL is no white space, so `begin` cannot lie behind the cut at the first NUL.
    const std::size_t begin = std::min(field.find_first_not_of(" \t\n\r\v\f"), field.size());
    return wordAt(field.substr(0, field.find('\0')), begin);
}

/// Warns in the log and on standard error of the letters of `word` that `known` does not hold.
void warnOfUnknownLetters(const ControlScan& scan, std::string_view name, std::string_view word,
                          std::string_view known)
{
    std::string unknown;
    for (const char letter : word)
        if (known.find(letter) == std::string_view::npos && unknown.find(letter) == std::string::npos)
            unknown += letter;
    if (!unknown.empty())
        warnInLogAndOnConsole(
            format("Warning: %s: %s does not know the letters \"%s\" of \"%s\", which do nothing\n",
                   scan.text.place(scan.start()), name, unknown, word));
}

// An empty word passes. "QW" passes with a warning about Q, while "Q" or a lower-case "w" is
// refused.
void readRunString(ControlScan& scan)
{
    constexpr std::string_view kRunLetters = "BIMRSVWX";
    Settings& s = scan.settings;
    readFixedWidth(scan, 2, s.run);
    const std::string_view word = firstWord(s.runLetters());
    scan.require(word.empty() || word.find_first_of(kRunLetters) != std::string_view::npos,
                 format("Error for F 2 in control\nThe run string \"%s\" holds none of the letters that run: "
                        "B, I, M, R, S, V, W and X\n",
                        word));
    warnOfUnknownLetters(scan, "F 2", word, kRunLetters);
}

// A and C clear their flags, the other letters set theirs, and a letter that is absent leaves its
// flag as it was. `known` is built from the same table, so a new option needs only a new row.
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

    // Reading starts at the second element; the first keeps what it held.
    readFixedWidth(scan, 7, std::span(s.options).subspan(1));
    std::string known;
    for (const Option& option : options) {
        known += option.letter;
        if (std::ranges::count(s.options, option.letter) > 0)
            option.flag = option.value;
    }
    warnOfUnknownLetters(scan, "F 7", firstWord({s.options.data() + 1, s.options.size() - 1}), known);
}

void readReposeAngle(ControlScan& scan)
{
    // Without a number the former angle stays. 30 degrees are stored as 0.5.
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

// The character that ends the loop, unprintable or one too many, becomes a space. "abc" and a line
// break thus overwrite the first four characters of Title with "abc ", and the rest of Title
// stays.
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
        return readRunString(scan);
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
