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
    if (key >= 'A' && key <= 'Z')
        text.refuseAttachedCharacters(inputError(std::string(1, key)));
    return key;
}

void ControlScan::numberDataSet(char key, int number)
{
    text.refuseAttachedCharacters(refusalOf(key, number));
}

void ControlScan::require(bool accepted, std::string_view message, Exit code) const
{
    if (!accepted)
        fail(code, message, text.place(start_));
}

void ControlScan::requireOfGrid(std::function<bool()> test, std::string message)
{
    require(test(), message);
    gridTests_.push_back({std::move(test), std::move(message), start_});
}

void ControlScan::repeatGridTests()
{
    for (const GridTest& test : gridTests_) {
        start_ = test.start;
        require(test.passes(), test.message);
    }
}

void ControlScan::warn(std::string_view warning) const
{
    logText("Warning: %s: %s\n", text.place(start_), warning);
}

} // namespace juvor
