/*
 * Walks a printf pattern from left to right, copying plain characters and replacing each
 * conversion by the next argument. A conversion is parsed into its flags, width, precision and
 * letter; the argument's own type then selects how it is written, and padding comes last. The
 * pattern view shrinks as it is read, so the parsing helpers must run in the order of the syntax.
 * Conversions and arguments must match in number, which is asserted in debug builds.
 */
#include "core/base/format.h"

#include "core/base/fatal_error.h"
#include "core/base/scientific.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace juvor {
namespace {

/// The largest double has 309 digits before the point.
using Digits = std::array<char, 400>;

struct Conversion {
    bool leftAligned = false;
    bool zeroPadded = false;
    std::size_t width = 0;
    int precision = 6;
    char letter = 's';
};

bool take(std::string_view& pattern, char wanted)
{
    const bool found = pattern.starts_with(wanted);
    // The bool counts as 0 or 1 characters to remove, so a pattern that does not match stays
    // whole.
    pattern.remove_prefix(found);
    return found;
}

// Gives 0 where no digit stands, so "%.f" means a precision of 0, while "%f" keeps the default of
// 6.
int takeNumber(std::string_view& pattern)
{
    int number = 0;
    for (; pattern.front() >= '0' && pattern.front() <= '9'; pattern.remove_prefix(1))
        number = 10 * number + (pattern.front() - '0');
    return number;
}

/// Takes what follows a per cent sign off the pattern.
Conversion takeConversion(std::string_view& pattern)
{
    Conversion conversion;
    conversion.leftAligned = take(pattern, '-');
    conversion.zeroPadded = take(pattern, '0');
    conversion.width = takeNumber(pattern);
    if (take(pattern, '.'))
        conversion.precision = takeNumber(pattern);
    // The length letter has no effect, since integers arrive already widened to long long.
    take(pattern, 'l');
    conversion.letter = pattern.front();
    pattern.remove_prefix(1);
    return conversion;
}

std::string_view realText(double value, const Conversion& conversion, Digits& digits)
{
    assert(conversion.letter == 'e' || conversion.letter == 'f' || conversion.letter == 'g');
    if (!std::isfinite(value))
        throw FatalError(Exit::Arithmetic, "Floating-point fault: a number to be written is not finite");
    if (conversion.letter == 'e')
        return {digits.data(), writeScientific(digits.data(), value, conversion.precision)};
    const auto style = conversion.letter == 'f' ? std::chars_format::fixed : std::chars_format::general;
    return {digits.data(),
            std::to_chars(digits.begin(), digits.end(), value, style, conversion.precision).ptr};
}

std::string_view textOf(const detail::FormatArgument& argument, const Conversion& conversion, Digits& digits)
{
    if (const auto* real = std::get_if<double>(&argument))
        return realText(*real, conversion, digits);
    if (const auto* whole = std::get_if<long long>(&argument)) {
        assert(conversion.letter == 'd');
        return {digits.data(), std::to_chars(digits.begin(), digits.end(), *whole).ptr};
    }
    if (const auto* letter = std::get_if<char>(&argument))
        return {letter, 1};
    return std::get<std::string_view>(argument);
}

void appendPadded(std::string& text, std::string_view value, const Conversion& conversion)
{
    // The comparison keeps the unsigned subtraction from wrapping when the value is wider than the
    // field. Nothing is cut off: 3.14159 under "%6.2f" becomes "3.14" behind two spaces, and 12345
    // under "%3d" stays whole.
    const std::size_t padding = conversion.width > value.size() ? conversion.width - value.size() : 0;
    if (padding > 0 && !conversion.leftAligned)
        text.append(padding, conversion.zeroPadded ? '0' : ' ');
    text += value;
    if (padding > 0 && conversion.leftAligned)
        text.append(padding, ' ');
}

} // namespace

void detail::appendFormatted(std::string& text, std::string_view pattern,
                             std::initializer_list<FormatArgument> arguments)
{
    const FormatArgument* next = arguments.begin();
    Digits digits;
    while (!pattern.empty()) {
        const char character = pattern.front();
        pattern.remove_prefix(1);
        // For "%%" the second sign is removed by take, and the first, still in character, is
        // copied.
        if (character != '%' || take(pattern, '%')) {
            text += character;
            continue;
        }
        assert(next != arguments.end());
        const Conversion conversion = takeConversion(pattern);
        // The converted text may lie in digits, so it is appended before the next conversion
        // reuses that buffer.
        appendPadded(text, textOf(*next++, conversion, digits), conversion);
    }
    assert(next == arguments.end());
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    // For " ab\n" the first index is 1 and the last is 2, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

} // namespace juvor
