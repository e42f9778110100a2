#pragma once

#include "core/base/index.h"
#include "core/base/page_offset_allocator.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

namespace juvor {

/// One contiguous, zero-filled block with the last index running fastest.
/// Indices start at 0 and are checked in debug builds.
template <typename T, std::size_t Rank>
class Field {
public:
    using Extents = std::array<std::ptrdiff_t, Rank>;

    Field() = default;
    explicit Field(const Extents& extents) : extents_(extents), values_(count(extents)) {}

    template <std::integral... Index>
    T& operator()(Index... index)
    {
        return values_[offset(index...)];
    }
    template <std::integral... Index>
    const T& operator()(Index... index) const
    {
        return values_[offset(index...)];
    }

    T& operator()(Column c) { return (*this)(c.i, c.j); }
    const T& operator()(Column c) const { return (*this)(c.i, c.j); }
    T& operator()(Column c, int k) { return (*this)(c.i, c.j, k); }
    const T& operator()(Column c, int k) const { return (*this)(c.i, c.j, k); }
    T& operator()(Cell c) { return (*this)(c.i, c.j, c.k); }
    const T& operator()(Cell c) const { return (*this)(c.i, c.j, c.k); }

    /// The place of an element in values(); the same in all fields of equal extents.
    template <std::integral... Index>
    std::ptrdiff_t offset(Index... index) const
    {
        static_assert(sizeof...(Index) == Rank);
        std::ptrdiff_t place = 0;
        std::size_t axis = 0;
        ((assert(index >= 0 && index < extents_[axis]), place = place * extents_[axis++] + index), ...);
        return place;
    }

    /// True until the field has been given its extents.
    bool empty() const { return values_.empty(); }
    const Extents& extents() const { return extents_; }
    std::span<T> values() { return values_; }
    std::span<const T> values() const { return values_; }
    void fill(const T& value) { std::ranges::fill(values_, value); }

private:
    static std::size_t count(const Extents& extents)
    {
        std::size_t product = 1;
        for (const std::ptrdiff_t extent : extents)
            product *= std::size_t(extent);
        return product;
    }

    Extents extents_{};
    std::vector<T, PageOffsetAllocator<T>> values_;
};

using Field1 = Field<double, 1>; ///< by cross-section i
using Field2 = Field<double, 2>; ///< by column (i, j)
using Field3 = Field<double, 3>; ///< by cell or node (i, j, k)

} // namespace juvor
