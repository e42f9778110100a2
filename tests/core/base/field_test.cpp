#include "core/base/field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace juvor {
namespace {

/// The set of the first level cache, of 64 sets of 64-byte lines, that an address falls into.
std::uintptr_t cacheSet(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) / 64 % 64;
}

TEST(Field, TheFieldsOfAnEquationStartInSetsOfTheirOwn)
{
    // Nine fields of 128 KiB each, as the terms of an equation and its unknown.
    std::vector<Field3> fields;
    for (int n = 0; n < 9; ++n)
        fields.emplace_back(Field3::Extents{16, 32, 32});
    std::set<std::uintptr_t> sets;
    for (int n = 0; n < 9; ++n) {
        const double* start = fields[n].values().data();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % alignof(double), 0U);
        sets.insert(cacheSet(start));
    }
    EXPECT_EQ(sets.size(), 9U);
}

TEST(Field, LargeAndSmallFieldsStartAtZeroAndCopyTheirValues)
{
    for (const Field3::Extents extents : {Field3::Extents{2, 3, 4}, Field3::Extents{16, 32, 32}}) {
        Field3 field(extents);
        EXPECT_EQ(std::ranges::count(field.values(), 0.0), std::ssize(field.values()));
        field(1, 2, 3) = 7.0;
        Field3 copy = field;
        field(1, 2, 3) = 8.0;
        EXPECT_EQ(copy(1, 2, 3), 7.0);
        copy = field;
        EXPECT_EQ(copy(1, 2, 3), 8.0);
        EXPECT_NE(copy.values().data(), field.values().data());
    }
}

} // namespace
} // namespace juvor
