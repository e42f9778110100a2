/*
 * Compares format with snprintf for the %e conversion, where a last digit is easily wrong: at
 * powers of ten, at roundings that carry, and beside ties. Both tests pass their values to
 * expectAsPrintf, which also tries the two neighbouring doubles.
 */
#include "core/base/format.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace juvor {
namespace {

/// The value and its two neighbours.
void expectAsPrintf(double value, int precision)
{
    // The doubled percent sign leaves a single one, so precision 3 gives the pattern "%.3e".
    const std::string pattern = format("%%.%de", precision);
    for (const double near : {value, std::nextafter(value, 0.0), std::nextafter(value, 2.0 * value)}) {
        std::array<char, 64> expected{};
        std::snprintf(expected.data(), expected.size(), "%.*e", precision, near);
        // The upper neighbour of the largest double is infinity, and random bits may spell NaN;
        // format refuses such values, so they are left out.
        if (std::isfinite(near)) {
            ASSERT_EQ(format(pattern, near), expected.data());
        }
    }
}

TEST(Scientific, AgreesWithPrintfAtPowersOfTenAndWhereRoundingCarries)
{
    for (int precision = 0; precision <= 10; ++precision) {
        for (const double value : {0.0, -0.0, 0.125, 2.5, 1234567.125, std::numeric_limits<double>::max()})
            expectAsPrintf(value, precision);
        // With precision 2 the shares are 1, 0.9996 and 0.9995: the second rounds up to 1.00 and
        // the third lies at the tie, so the carry changes the exponent. The lowest exponents reach
        // the subnormal numbers.
        for (int exponent = -320; exponent <= 308; ++exponent)
            for (const double share :
                 {1.0, 1.0 - 0.04 * std::pow(0.1, precision), 1.0 - 0.05 * std::pow(0.1, precision)})
                expectAsPrintf(share * std::pow(10.0, exponent), precision);
    }
}

TEST(Scientific, AgreesWithPrintfOnRandomNumbersAndBesideRoundingTies)
{
    // A default-constructed engine gives the same sequence in each run, so a failure can be
    // repeated.
    std::mt19937_64 random;
    for (int trial = 0; trial < 20'000 && !HasFailure(); ++trial) {
        const int precision = 1 + int(random() % 8);
        const double first = std::pow(10.0, precision);
        // With precision 2 this is a number such as 347.5, halfway between 3.47e2 and 3.48e2; the
        // small offsets below fall just beside the tie.
        const double tie = first + double(random() % std::uint64_t(9 * first)) + 0.5;
        const double scale = std::pow(10.0, int(random() % 200) - 105);
        for (const double offset : {0.0, -1.1e-5, 1.1e-5, double(random() % 1000) * 1e-3})
            expectAsPrintf(-(tie + offset) * scale, precision);
        expectAsPrintf(std::bit_cast<double>(random()), precision);
    }
}

} // namespace
} // namespace juvor
