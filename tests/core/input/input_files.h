#pragma once

#include "core/input/control_reader.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace juvor {

/// The model that the files of the current directory describe.
inline Model readInputs()
{
    Model model;
    prescanGridSizes(model);
    kread(model);
    return model;
}

/// The default channel of 9 x 5 x 6 nodes, whose "control" has five lines, with more lines behind them.
inline Model readChannelWith(const std::string& dataSets)
{
    Channel{.dataSets = dataSets}.writeInputs();
    return readInputs();
}

inline testing::AssertionResult holds(const std::string& text, std::string_view part)
{
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << part << "\" is not in:\n" << text;
}

inline std::string repeated(const std::string& text, int times)
{
    std::string whole;
    for (int n = 0; n < times; ++n)
        whole += text;
    return whole;
}

} // namespace juvor
