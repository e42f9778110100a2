#pragma once

#include "core/base/scanner.h"
#include "platform/dialog.h"

#include <limits>
#include <optional>

namespace juvor {

/// The values that a field accepts; both limits are excluded.
struct Between {
    double above = -std::numeric_limits<double>::infinity();
    double below = std::numeric_limits<double>::infinity();

    bool operator()(double value) const { return above < value && value < below; }
};

inline constexpr Between kPositive = {.above = 0.0};

/// The number with which the text of an entry begins.
template <typename Number>
std::optional<Number> numberIn(const platform::Dialog& dialog, int id)
{
    Number value{};
    return Scanner({}, dialog.text(id)).read(value) ? std::optional(value) : std::nullopt;
}

/// Stores what the user typed if it is a number that `accepts` takes. A field that was not edited shows its
/// setting rounded, and so leaves it alone.
template <typename Number, typename Test = Between>
void readNumber(const platform::Dialog& dialog, int id, Number& setting, Test accepts = {})
{
    const std::optional<Number> value = dialog.edited(id) ? numberIn<Number>(dialog, id) : std::nullopt;
    if (value && accepts(*value))
        setting = *value;
}

} // namespace juvor
