#pragma once

#include "core/base/fatal_error.h"
#include "core/base/scanner.h"
#include "core/input/grid_files.h"
#include "core/model/model.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace juvor {

/// Accepted values, both ends included. Real numbers, so that no grid size can overflow a limit.
struct Limits {
    double low = std::numeric_limits<double>::lowest();
    double high = std::numeric_limits<double>::max();

    bool contains(double value) const { return low <= value && value <= high; }
};

inline constexpr Limits kManningLimits{1, 180};
inline constexpr Limits kRoughnessLimits{0, 10}; ///< m
inline constexpr Limits kGrainLimits{0, 1e6};    ///< of a diameter and of a fall velocity

/// From `first` to `beyond` places past `last`.
inline Limits indices(int first, int last, int beyond = 0)
{
    return {double(first), double(last) + beyond};
}

/// "Input error for G 2 in control".
std::string inputError(std::string_view dataSet);

/// "Error for F 8 in control", "Error for G 9 in control", "Input error for K 2 in control".
std::string refusalOf(char key, int number);

/// One pass over "control": the text, the model that it fills, and the means to refuse a data set.
class ControlScan {
public:
    ControlScan(Scanner scanner, Model& target) : text(std::move(scanner)), model(target) {}

    /// Consumes one character, which may be the key of a data set.
    char nextKey();

    /// Names the data set that begins with the key just taken, once its number is known, in the refusal of a
    /// number with characters attached.
    void numberDataSet(char key, int number);

    /// Where the present data set begins, as Scanner::place takes it.
    std::size_t start() const { return start_; }

    /// Ends the program with the message, naming the line of the present data set, unless `accepted`.
    void require(bool accepted, std::string_view message, Exit code = Exit::Refused) const;

    /// For a test against the grid sizes: it is made now and again by repeatGridTests, as a later G 1 may
    /// change them. It must not refer to the caller's locals.
    void requireOfGrid(std::function<bool()> test, std::string message);
    void repeatGridTests();

    /// Logs a warning that names the line of the present data set.
    void warn(std::string_view warning) const;

    /// Reads a value that has no default, such as a corner of a box, and refuses the data set without it.
    /// `name` is what the refusal calls it; `position` counts the values of the data set from 1.
    template <typename Value>
    void requireValue(Value& value, std::string_view name, int position)
    {
        if (!text.read(value))
            refuseMissing(name, position);
    }

    /// Reads every value in order with requireValue. `names` gives theirs: "type, i1, i2"; `before` values of
    /// the data set have been read.
    template <typename... Values>
    void requireValuesBehind(int before, std::string_view names, Values&... values)
    {
        int count = 0;
        const auto readNext = [&](auto& value) {
            ++count;
            requireValue(value, nthName(names, count), before + count);
        };
        (readNext(values), ...);
    }

    template <typename... Values>
    void requireValues(std::string_view names, Values&... values)
    {
        requireValuesBehind(0, names, values...);
    }

    Scanner text;
    Model& model;
    Settings& settings = model.settings;
    Grid& grid = model.grid;

    CoarseLines coarseLines;                   ///< options D and J
    std::vector<std::size_t> boundaryStarts;   ///< of the G 7 records
    std::map<int, std::size_t> sampleStarts;   ///< of the last N data set of each bed sample
    std::map<int, std::size_t> grainStarts;    ///< of the last S data set of each size
    std::map<int, std::size_t> fractionStarts; ///< of the last N data set of each size
    std::size_t blockCorrectionStart = 0;      ///< of the last K 5

    /// Where a value of the data set cannot be read and numbers follow it on its line, warns in the log and
    /// on standard error that the values from `position` (counted from 1) to `last` keep their defaults.
    void warnIfNumbersFollow(int position, int last) const;

    /// Name `position` of `names`, counted from 1: the second of "type, i1, i2" is "i1".
    static std::string_view nthName(std::string_view names, int position);

    /// Refuses the data set for the want of a value that has no default.
    [[noreturn]] void refuseMissing(std::string_view name, int position) const;

private:
    struct GridTest {
        std::function<bool()> passes;
        std::string message;
        std::size_t start;
    };

    std::size_t start_ = 0;
    std::string dataSet_; ///< "G 13", "S"
    std::string heading_; ///< of the refusals of the present data set: "Input error for G 13 in control"
    std::vector<GridTest> gridTests_;
};

} // namespace juvor
