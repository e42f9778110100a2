#include "core/input/control_scan.h"

#include "core/base/log.h"

namespace juvor {

std::string inputError(std::string_view dataSet)
{
    return format("Input error for %s in control", dataSet);
}

char ControlScan::nextKey()
{
    const char key = text.next();
    start_ = text.position();
    return key;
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
