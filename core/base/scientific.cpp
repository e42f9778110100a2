#include "core/base/scientific.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace juvor {
namespace {

constexpr int kMostQuickDecimals = 8;
constexpr int kLargestPower = 120;

double powerOfTen(int exponent)
{
    static const auto powers = [] {
        std::array<double, 2 * kLargestPower + 1> table{};
        for (int n = -kLargestPower; n <= kLargestPower; ++n)
            table[n + kLargestPower] = std::pow(10.0, n);
        return table;
    }();
    return powers[exponent + kLargestPower];
}

/// The decimal exponent of a positive number, or one less.
int lowerDecimalExponent(double magnitude)
{
    const int binaryExponent = int(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    return binaryExponent * 78'913 >> 18; // times log10(2), rounded down
}

struct Decimal {
    std::uint32_t digits = 0; ///< precision + 1 of them
    int exponent = 0;         ///< of the first digit; two digits at most
};

/// Scaling by a power of ten errs by less than a millionth of the last digit, so the rounding is certain
/// unless the rest is about a half. Nothing then, and for extreme exponents.
std::optional<Decimal> roundQuickly(double magnitude, int precision)
{
    constexpr double kDoubt = 1e-5;
    if (magnitude == 0.0)
        return Decimal{};
    if (magnitude < 1e-98 || magnitude > 1e98)
        return std::nullopt;

    int exponent = lowerDecimalExponent(magnitude);
    exponent += magnitude >= powerOfTen(exponent + 1);
    const double scaled = magnitude * powerOfTen(precision - exponent);
    const auto whole = std::uint32_t(scaled);
    const double rest = scaled - whole;
    if (std::abs(rest - 0.5) < kDoubt)
        return std::nullopt;

    const std::uint32_t digits = whole + (rest > 0.5);
    if (digits >= powerOfTen(precision + 1))
        return Decimal{digits / 10, exponent + 1};
    return Decimal{digits, exponent};
}

constexpr auto kDigitPairs = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (int n = 0; n < 100; ++n)
        pairs[n] = {char('0' + n / 10), char('0' + n % 10)};
    return pairs;
}();

/// Writes the last `count` digits of the number and returns those before them.
std::uint32_t writeDigits(char* out, std::uint32_t number, int count)
{
    for (; count >= 2; count -= 2, number /= 100)
        std::memcpy(out + count - 2, kDigitPairs[number % 100].data(), 2);
    if (count == 0)
        return number;
    *out = char('0' + number % 10);
    return number / 10;
}

} // namespace

char* writeScientific(char* out, double value, int precision)
{
    const bool quick = precision >= 1 && precision <= kMostQuickDecimals;
    const std::optional<Decimal> decimal = quick ? roundQuickly(std::abs(value), precision) : std::nullopt;
    if (!decimal)
        return std::to_chars(out, out + precision + 8, value, std::chars_format::scientific, precision).ptr;

    *out = '-';
    out += std::signbit(value);
    out[0] = char('0' + writeDigits(out + 2, decimal->digits, precision));
    out[1] = '.';
    out += 2 + precision;
    out[0] = 'e';
    out[1] = decimal->exponent < 0 ? '-' : '+';
    writeDigits(out + 2, std::abs(decimal->exponent), 2);
    return out + 4;
}

} // namespace juvor
