#pragma once

#include "core/input/control_scan.h"

#include <variant>
#include <vector>

/// The data sets that are a fixed row of values, each with limits of its own.
/// The reader and the writer share one table of them.
namespace juvor {

struct PlainValue {
    std::variant<double*, int*, long*, char*> target;
    Limits limits{};
};

/// The values of a data set in their order; none if it is not a plain one.
std::vector<PlainValue> plainValues(char key, int number, const Grid& grid, Settings& settings,
                                    Display& display);

/// What the reader accepts for one value, counted from 0, of a data set whose limits depend on nothing else.
Limits plainLimits(char key, int number, std::size_t position);

/// Reads and tests the values behind the number. Does nothing for a data set that is not in the table.
void readPlainDataSet(ControlScan& scan, char key, int number);

} // namespace juvor
