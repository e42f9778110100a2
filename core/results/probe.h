#pragma once

#include "core/model/model.h"

#include <array>
#include <optional>

namespace juvor {

/// A vertical at any plan position. Its values come from the four columns of cells around the nearest node,
/// each weighted by the inverse distance to its centre.
class Probe {
public:
    /// Nothing if the nearest node lies on the edge of the grid, or 10 km away or more.
    static std::optional<Probe> at(const Grid& grid, double x, double y);

    /// The field on cell level k, 1..znumber+1.
    double value(const Field3& field, int k) const;

    /// The height of cell level k at the nearest node, m: the bed for 1, the surface for znumber+1.
    double level(const Grid& grid, int k) const;

private:
    struct WeightedColumn {
        Column column;
        double weight = 0.0;
    };

    Probe(const Grid& grid, Column node, double x, double y);

    Column node_;
    std::array<WeightedColumn, 4> columns_;
};

} // namespace juvor
