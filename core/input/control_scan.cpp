/*
 * Keeps track of the data set being read from "control", so that refusals and warnings can name it
 * and its line. nextKey sets the start and a heading from the letter alone, and numberDataSet
 * refines the heading once the number is known; requireValue, require and warn rely on both. Tests
 * against the grid sizes are stored with their place, because they are made again later.
 */
#include "core/input/control_scan.h"

#include "core/base/log.h"

namespace juvor {

std::string inputError(std::string_view dataSet)
{
    return format("Input error for %s in control", dataSet);
}

std::string refusalOf(char key, int number)
{
    const std::string name = format("%c %d", key, number);
    if (key == 'F' || name == "G 9")
        return format("Error for %s in control", name);
    return inputError(name);
}

char ControlScan::nextKey()
{
    const char key = text.next();
    start_ = text.position();
    if (key >= 'A' && key <= 'Z') {
        dataSet_ = std::string(1, key);
        heading_ = inputError(dataSet_);
        text.refuseAttachedCharacters(heading_);
    }
    return key;
}

void ControlScan::numberDataSet(char key, int number)
{
    dataSet_ = format("%c %d", key, number);
    heading_ = refusalOf(key, number);
    text.refuseAttachedCharacters(heading_);
}

void ControlScan::warnIfNumbersFollow(int position, int last) const
{
    const std::string_view rest = text.rest();
    const std::string_view unreadable = wordAt(rest, 0);
    const auto beginsDataSet = [](std::string_view word) {
        return !word.empty() && word.front() >= 'A' && word.front() <= 'Z';
    };
    if (unreadable.empty() || beginsDataSet(unreadable))
        return;
    // Only the rest of this line is searched, in a scanner of its own, so text does not move.
    // Without a newline the count stays huge and substr cuts it at the end of the text.
    Scanner line("", std::string(rest.substr(unreadable.size(), rest.find('\n') - unreadable.size())));
    for (double number = 0.0; !line.atLineEnd();) {
        if (line.read(number)) {
            const std::string values = position == last
                                           ? format("value %d keeps its default", position)
                                           : format("values %d to %d keep their defaults", position, last);
            warnInLogAndOnConsole(
                format("Warning: %s: %s: \"%s\" is not a number, so %s, though numbers follow\n",
                       text.place(start_), dataSet_, unreadable, values));
            return;
        }
        const std::string_view word = wordAt(line.rest(), 0);
        if (word.empty() || beginsDataSet(word)) // a NUL ends the text of a line
            return;
        line.take(word.size());
    }
}

void ControlScan::refuseMissing(std::string_view name, int position) const
{
    std::string message = format("%s\nValue %d, %s, is missing", heading_, position, name);
    Scanner ahead = text;
    if (!ahead.atLineEnd())
        appendFormat(message, ": \"%s\" is not a number", wordAt(ahead.rest(), 0));
    fail(Exit::Refused, message + "\n", text.place(start_));
}

std::string_view ControlScan::nthName(std::string_view names, int position)
{
    std::size_t begin = 0;
    // For position 2 of "type, i1, i2", begin moves from 0 to 6 and the next comma is at 8, which
    // gives "i1". The last name has no comma behind it and runs to the end. The position must not
    // exceed the count of names.
    for (int word = 1; word < position; ++word)
        begin = names.find(", ", begin) + 2;
    return names.substr(begin, names.find(',', begin) - begin);
}

void ControlScan::require(bool accepted, std::string_view message, Exit code) const
{
    if (!accepted)
        fail(code, message, text.place(start_));
}

void ControlScan::requireOfGrid(std::function<bool()> test, std::string message)
{
    // A failed test ends the program here, so only tests that passed are kept for repetition.
    require(test(), message);
    gridTests_.push_back({std::move(test), std::move(message), start_});
}

void ControlScan::repeatGridTests()
{
    for (const GridTest& test : gridTests_) {
        // The refusal must name the line of the tested data set, not the one read last.
        start_ = test.start;
        require(test.passes(), test.message);
    }
}

void ControlScan::warn(std::string_view warning) const
{
    logText("Warning: %s: %s\n", text.place(start_), warning);
}

} // namespace juvor
