#pragma once

#include "core/model/model.h"

#include <functional>
#include <string>

namespace juvor {

/// A small open channel along x, to be changed where a test needs it.
struct Channel {
    int xnumber = 9, ynumber = 5, znumber = 6, lnumber = 1;
    double length = 8.0, width = 2.0;                    ///< m
    double manning = 60.0, discharge = 0.5, level = 0.5; ///< data set W 1
    std::string run;                                     ///< the letters of the run string
    std::string dataSets;                                ///< further lines of "control"

    /// Plan position and bed level of node (i, j); a flat rectangle if not given.
    std::function<Vector3(int i, int j)> bedNode;

    Vector3 node(int i, int j) const;
    std::string control() const;
    std::string koordina() const;

    /// Writes "control" and "koordina" into the current directory.
    void writeInputs() const;

    /// The sizes, the W 1 and W 2 values, evenly spaced nodes and all arrays, without reading a file.
    /// `dataSets` plays no part, and nothing has been computed. Appends to the log.
    Model allocated(Settings settings = {}) const;
};

} // namespace juvor
