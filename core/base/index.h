#pragma once

#include <algorithm>
#include <cstddef>

namespace juvor {

/// The indices first..last, both included; empty when last is below first.
struct Range {
    int first = 0;
    int last = -1;

    constexpr int size() const { return last < first ? 0 : last - first + 1; }
    constexpr bool contains(int index) const { return first <= index && index <= last; }
    constexpr Range within(Range limits) const
    {
        return {std::max(first, limits.first), std::min(last, limits.last)};
    }
};

/// A vertical column of cells, or of nodes.
struct Column {
    int i = 0;
    int j = 0;

    friend constexpr bool operator==(Column, Column) = default;
};

struct Cell {
    int i = 0;
    int j = 0;
    int k = 0;

    friend constexpr bool operator==(Cell, Cell) = default;
};

/// A block of cells, or of nodes.
struct Box {
    Range i;
    Range j;
    Range k;

    constexpr std::size_t size() const { return std::size_t(i.size()) * j.size() * k.size(); }
    constexpr bool contains(Cell c) const { return i.contains(c.i) && j.contains(c.j) && k.contains(c.k); }
    constexpr Box within(const Box& limits) const
    {
        return {i.within(limits.i), j.within(limits.j), k.within(limits.k)};
    }
};

} // namespace juvor
