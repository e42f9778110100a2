#include "flow/water_solve.h"
#include "tests/flow/solved.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::HasSubstr;

class PorousBed : public testing::Test {
    ScratchFolder folder_;
};

/// The lines of the log that begin with `start`.
std::vector<std::string> logLines(std::string_view start)
{
    const std::string log = fileText("boogie");
    std::vector<std::string> lines;
    for (std::size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1))
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    return lines;
}

TEST_F(PorousBed, ALayerOfOneCellIsNamedOnceSinceItHasNoDrag)
{
    // The bed cells are 0.1 m high. A layer up to 0.15 m holds the bed cell alone, one up to 0.25 m two
    // cells, and one that reaches the surface is drag all through.
    const std::string layers = "P 4 3 0 0.05 0.1 0.25 0.4 0.4 0.4 0.4\n"
                               "P 7 2 0 0.1 0.3 0.6 0.4 0.4 0.4 0.4\n";
    const std::string dataSets = "F 7 P       \nK 1 1 1000";
    const std::string warning = "Warning, the porous layer of";

    putFile("porosity", layers);
    Model thick = started({.dataSets = dataSets});
    EXPECT_FALSE(WaterSolve(thick).failed());
    EXPECT_THAT(logLines(warning), testing::IsEmpty());

    putFile("porosity", layers + "P 5 4 0 0.05 0.1 0.15 0.4 0.4 0.4 0.4\nP 3 3 0 0 0 0.12 0.4 0.4 0.4 0.4\n");
    Model thin = started({.dataSets = dataSets});
    EXPECT_FALSE(WaterSolve(thin).failed());
    EXPECT_FALSE(WaterSolve(thin).failed());
    EXPECT_THAT(logLines(warning),
                testing::ElementsAre(HasSubstr("of 2 columns is one cell high, the first at i=3 j=3")));
}

} // namespace
} // namespace juvor
