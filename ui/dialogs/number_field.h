#pragma once

#include "core/base/scanner.h"
#include "core/input/control_scan.h"
#include "platform/dialog.h"

#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace juvor {

/// The values that a field accepts. An end belongs to them only where its flag says so.
struct Interval {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool withLow = false;
    bool withHigh = false;

    bool contains(double value) const
    {
        return (withLow ? low <= value : low < value) && (withHigh ? value <= high : value < high);
    }
    /// The values that both take.
    Interval within(const Interval& other) const;
};

inline constexpr Interval kPositive = {.low = 0.0};

/// What a data set of the control file takes: both ends.
constexpr Interval asRange(const Limits& limits)
{
    return {limits.low, limits.high, true, true};
}

/// "from 1 to 20", "above 0 and at most 10": for a message, of whole numbers if `whole`.
std::string describe(const Interval& range, bool whole);

/// The number that a text holds, with nothing but white space around it: "1,5" holds none, and neither does
/// "2.5" where a whole number is wanted.
template <typename Number>
std::optional<Number> numberInText(std::string text)
{
    Number value{};
    Scanner scanner({}, std::move(text));
    if (!scanner.read(value))
        return std::nullopt;
    scanner.skipSpace();
    return scanner.atEnd() ? std::optional(value) : std::nullopt;
}

/// The number that the text of an entry holds.
template <typename Number>
std::optional<Number> numberIn(const platform::Dialog& dialog, int id)
{
    return numberInText<Number>(dialog.text(id));
}

/// Stores what the user typed if it is a number that `accepts` takes. A field that was not edited shows its
/// setting rounded, and so leaves it alone.
template <typename Number>
void readNumber(const platform::Dialog& dialog, int id, Number& setting, const Interval& accepts = {})
{
    const std::optional<Number> value = dialog.edited(id) ? numberIn<Number>(dialog, id) : std::nullopt;
    if (value && accepts.contains(double(*value)))
        setting = *value;
}

/// A number entry, as the check before a dialog ends sees it.
struct NumberField {
    int id = 0;
    std::string name; ///< as the user finds it in the dialog
    Interval accepts;
    bool whole = false;
    std::optional<double> (*typed)(const platform::Dialog&, int id) = nullptr;
};

template <typename Number>
NumberField numberField(int id, std::string name, const Interval& accepts)
{
    return {id, std::move(name), accepts, std::is_integral_v<Number>,
            [](const platform::Dialog& dialog, int item) {
                const std::optional<Number> value = numberIn<Number>(dialog, item);
                return value ? std::optional(double(*value)) : std::nullopt;
            }};
}

/// The first edited field that holds no number, or one that it does not take.
std::optional<platform::Refusal> refusalOf(const platform::Dialog& dialog,
                                           const std::vector<NumberField>& fields);

/// Keeps the dialog open while `button` would accept a refused field.
void refuseFaultyFields(platform::Dialog& dialog, int button, const std::vector<NumberField>& fields);

} // namespace juvor
