/*
 * Narrows and words the ranges of number entries, and checks what the user typed against them
 * before a dialog ends. refuseFaultyFields hooks refusalOf to a button; refusalOf converts the
 * edited entries through their typed functions, tests the numbers with contains, and builds the
 * message for the first faulty one with describe.
 */
#include "ui/dialogs/number_field.h"

#include "core/base/format.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace juvor {
namespace {

bool isBound(double end)
{
    // The largest double counts as no bound too, just like infinity.
    return std::abs(end) < std::numeric_limits<double>::max();
}

/// Without a plus or leading zeros in the exponent: 1e6, 2.5e-5.
std::string numberText(double value)
{
    std::string text = format("%g", value);
    if (const std::size_t e = text.find('e'); e != std::string::npos) {
        std::size_t digits = e + 1;
        if (text[digits] == '+')
            text.erase(digits, 1);
        else if (text[digits] == '-')
            ++digits;
        // Stops at the last digit, so that the exponent is not emptied. "1e+06" loses the plus,
        // then the zero, and ends as "1e6".
        while (text[digits] == '0' && digits + 1 < text.size())
            text.erase(digits, 1);
    }
    return text;
}

std::string lowText(double low, bool with)
{
    return (with ? "at least " : "above ") + numberText(low);
}

std::string highText(double high, bool with)
{
    return (with ? "at most " : "below ") + numberText(high);
}

} // namespace

Interval Interval::within(const Interval& other) const
{
    Interval both = *this;
    // On equal ends the one that leaves the end out is narrower and wins: above 0, taken within 0
    // to 10, gives above 0 and at most 10.
    if (other.low > low || (other.low == low && !other.withLow))
        std::tie(both.low, both.withLow) = std::tuple(other.low, other.withLow);
    if (other.high < high || (other.high == high && !other.withHigh))
        std::tie(both.high, both.withHigh) = std::tuple(other.high, other.withHigh);
    return both;
}

std::string describe(const Interval& range, bool whole)
{
    double low = range.low;
    double high = range.high;
    bool withLow = range.withLow;
    bool withHigh = range.withHigh;
    if (whole) {
        // Moves each end to the outermost whole number that is accepted: above 0 becomes 1, below
        // 50 becomes 49, at most 2.5 becomes 2. Infinite ends stay infinite.
        low = withLow ? std::ceil(low) : std::floor(low) + 1;
        high = withHigh ? std::floor(high) : std::ceil(high) - 1;
        withLow = withHigh = true;
    }
    const std::string kind = whole ? "a whole number" : "a number";
    const bool bounded[] = {isBound(low), isBound(high)};
    if (bounded[0] && bounded[1] && withLow && withHigh)
        return format("%s from %s to %s", kind, numberText(low), numberText(high));
    if (bounded[0] && bounded[1])
        return format("%s %s and %s", kind, lowText(low, withLow), highText(high, withHigh));
    if (bounded[0])
        return kind + " " + lowText(low, withLow);
    if (bounded[1])
        return kind + " " + highText(high, withHigh);
    return kind;
}

std::optional<platform::Refusal> refusalOf(const platform::Dialog& dialog,
                                           const std::vector<NumberField>& fields)
{
    for (const NumberField& field : fields) {
        // An unedited entry shows its setting rounded, and the rounded text may fall outside the
        // range: 0.001 printed with "%4.2f" reads 0.00.
        if (!dialog.edited(field.id))
            continue;
        const std::optional<double> value = field.typed(dialog, field.id);
        if (value && field.accepts.contains(*value))
            continue;
        const std::string text = dialog.text(field.id);
        const std::string typed(trimmed(text));
        // Tells "2.5" in a whole-number entry from text that holds no number at all, such as
        // "1,5".
        const bool isFraction = field.whole && numberInText<double>(text);
        const std::string fault = value        ? typed + " is out of range"
                                  : isFraction ? "'" + typed + "' is not a whole number"
                                               : "'" + typed + "' is not a number";
        return platform::Refusal{
            .item = field.id,
            .title = "Error message",
            .text = format("%s: %s.\nIt takes %s.", field.name, fault, describe(field.accepts, field.whole))};
    }
    return std::nullopt;
}

void refuseFaultyFields(platform::Dialog& dialog, int button, const std::vector<NumberField>& fields)
{
    // Both references are used when the button is pressed, so the dialog and the fields must
    // outlive this call.
    dialog.checkBefore(button, [&dialog, &fields] { return refusalOf(dialog, fields); });
}

} // namespace juvor
