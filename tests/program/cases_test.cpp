/*
 * Runs the program on named cases and compares its numbers with those in the case's expected.txt.
 * The output files are parsed into a map from keys such as "result 3 5 9" to lists of numbers, and
 * the expected file is read into the same form. Each expected number is then compared within a
 * tolerance that grows with the largest expected value of its quantity. Keys that occur only in
 * the program's output are ignored.
 */
#include "core/base/format.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace juvor {
namespace {

/// Values under a key such as "result 3 5 9".
using Values = std::map<std::string, std::vector<double>>;

std::vector<std::string> linesOf(const std::filesystem::path& name)
{
    std::vector<std::string> lines;
    std::ifstream file(name);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Reading stops at the first word that is not a number, so "1.5 2 m" gives 1.5 and 2.
std::vector<double> numbersIn(const std::string& text)
{
    std::istringstream stream(text);
    return {std::istream_iterator<double>(stream), {}};
}

// Water levels go in by insert, which keeps the first one logged for a cross-section. A balance is
// assigned instead, so the last one logged for its number stays. Residuals and loads are numbered
// in the order in which they appear.
void gatherLog(Values& run)
{
    int iterations = 0;
    int loads = 0;
    for (const std::string& line : linesOf("boogie")) {
        int n = 0;
        double a = 0.0, b = 0.0, c = 0.0;
        if (std::sscanf(line.c_str(), "Waterlevel = %lf meters for cross-section i = %d", &a, &n) == 2)
            run.insert({format("level %d", n), {a}});
        else if (line.starts_with("Iter: "))
            run[format("residuals %d", ++iterations)] = numbersIn(line.substr(line.rfind(':') + 1));
        else if (std::sscanf(line.c_str(), "Initial bed material load is %lf", &a) == 1)
            run[format("load %d", ++loads)] = {a};
        else if (std::sscanf(line.c_str(), " l=%d: Trapped: %lf, Fluxes (I1,I2,J1,J2): %lf, %lf", &n, &a, &b,
                             &c) == 4)
            run[format("balance %d", n)] = {a, b, c};
    }
    run["iterations"] = {double(iterations)};
}

Values gatherRun()
{
    Values run;
    gatherLog(run);
    // %n stores how many characters were read and is not counted in the result of sscanf. For "D 3
    // 5 9 0.1 0.2" the result is 3 and rest is 7, so the numbers are taken from behind the
    // indices.
    int i = 0, j = 0, k = 0, rest = 0;
    double value = 0.0;
    for (const std::string& line : linesOf("result"))
        if (std::sscanf(line.c_str(), "D %d %d %d%n", &i, &j, &k, &rest) == 3)
            run[format("result %d %d %d", i, j, k)] = numbersIn(line.substr(rest));
    // The first number after the indices has to be there but is not kept; the list starts with the
    // one behind it.
    for (const std::string& line : linesOf("conres"))
        if (std::sscanf(line.c_str(), "%d %d %d %lf%n", &i, &j, &k, &value, &rest) == 4)
            run[format("conres %d %d %d", i, j, k)] = numbersIn(line.substr(rest));
    for (const std::string& line : linesOf("surflog"))
        if (std::sscanf(line.c_str(), "WL(%d,%d) = %lf", &i, &j, &value) == 3)
            run[format("surface %d %d", i, j)] = {value};
    // A later line for the same node replaces the earlier one, so the last bed level in the log is
    // what counts.
    for (const std::string& line : linesOf("loggfil"))
        if (std::sscanf(line.c_str(), "a %d %d %lf", &i, &j, &value) == 3)
            run[format("bed %d %d", i, j)] = {value};
    return run;
}

Values readExpected(const std::filesystem::path& name)
{
    Values expected;
    for (const std::string& line : linesOf(name))
        expected[line.substr(0, line.find(':'))] = numbersIn(line.substr(line.find(':') + 1));
    return expected;
}

std::string kindOf(const std::string& key)
{
    // A key without a space, such as "iterations", is returned whole, since find() then gives
    // npos.
    return key.substr(0, key.find(' '));
}

/// Values of one quantity are compared on the scale of the largest of them.
std::string quantityOf(const std::string& key, std::size_t column)
{
    // One letter per column; columns with the same letter share a scale, as the first three do
    // under "resultu". A tenth column would make at() throw.
    constexpr std::string_view kResultColumns = "uuukefffp";
    const std::string kind = kindOf(key);
    if (kind == "result")
        return kind + kResultColumns.at(column);
    // Residuals keep their full key and so have a scale for each iteration and column. All numbers
    // of all balances share one.
    return kind == "balance" ? kind : format("%s %d", kind == "residuals" ? key : kind, column);
}

// The allowed difference is relative times the scale, plus printedStep. For a level with scale 10
// that is 1e-4 + 1.5e-6.
struct Tolerance {
    double relative = 1e-4;
    double printedStep = 0.0;
};

Tolerance toleranceOf(const std::string& key)
{
    static const std::map<std::string, Tolerance> kByKind{{"level", {1e-5, 1.5e-6}},
                                                          {"residuals", {0.02, 1e-12}},
                                                          {"iterations", {0.01}},
                                                          {"balance", {1e-3}},
                                                          {"bed", {1e-3, 1.5e-6}}};
    const auto found = kByKind.find(kindOf(key));
    return found == kByKind.end() ? Tolerance{} : found->second;
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, AgreesWithAnIndependentCalculation)
{
    const ScratchFolder scratch;
    const std::filesystem::path folder = "tests/cases/" + GetParam();
    copyInputs(exists(sourcePath(folder / "control")) ? folder.string() : "examples/" + GetParam());
    const ProgramRun run = runProgram();
    ASSERT_EQ(run.status, 0) << run.errors;

    const Values expected = readExpected(sourcePath(folder / "expected.txt"));
    // With nothing expected the loops below would check nothing and the case would pass.
    ASSERT_FALSE(expected.empty());
    std::map<std::string, double> scale;
    for (const auto& [key, values] : expected)
        for (std::size_t n = 0; n < values.size(); ++n)
            scale[quantityOf(key, n)] = std::max(scale[quantityOf(key, n)], std::abs(values[n]));

    Values found = gatherRun();
    for (const auto& [key, values] : expected) {
        // A key that the run did not produce is inserted here with an empty list, so it fails on
        // its size.
        ASSERT_EQ(found[key].size(), values.size()) << key;
        const auto [relative, printedStep] = toleranceOf(key);
        for (std::size_t n = 0; n < values.size(); ++n)
            EXPECT_NEAR(found[key][n], values[n], relative * scale[quantityOf(key, n)] + printedStep)
                << key << ", value " << n + 1;
    }
}

// The names become parts of test names, which allow only letters, digits and underscores. The test
// of the examples skips those with a folder in tests/cases, so a new folder there has to be listed
// here to be run.
INSTANTIATE_TEST_SUITE_P(Program, Case,
                         testing::Values("bend", "boulders", "engelund", "flume", "hump", "intake", "pier",
                                         "sandtrap", "surge", "trench", "tunnel"),
                         [](const auto& named) { return named.param; });

} // namespace
} // namespace juvor
