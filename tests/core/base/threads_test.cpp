#include "core/base/arithmetic.h"
#include "core/base/fair_lock.h"
#include "core/base/loops.h"
#include "core/base/wavefront.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <map>
#include <thread>

namespace juvor {
namespace {

constexpr Box kLargeBox{{2, 64}, {2, 30}, {2, 20}};

TEST(Loops, TheFirstCellInLoopOrderIsFound)
{
    const auto marked = [](int i, int j, int k) { return (i == 9 || i == 60) && j >= 7 && k >= 5; };
    EXPECT_EQ(findCell(kLargeBox, marked), (Cell{9, 7, 5}));
}

TEST(Loops, FaultsOfAnyThreadReachTheCallerButUnderflowIsNone)
{
    const ScratchFolder folder;
    const auto divideInLastPlane = [](double numerator, double divisor) {
        clearArithmeticFaults();
        const volatile double opaque = divisor;
        EXPECT_GE(
            sumOverCells(kLargeBox, [&](int i, int, int) { return i == 64 ? numerator / opaque : 0.0; }),
            0.0);
        checkArithmetic("the test", 5);
    };
    EXPECT_EQ(exitOf([&] { divideInLastPlane(1e-300, 1e300); }), Exit::Success);

    const std::optional<FatalError> error = fatalErrorOf([&] { divideInLastPlane(1.0, 0.0); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), Exit::Arithmetic);
    EXPECT_THAT(error->what(), testing::HasSubstr("division by zero in the test, equation 5"));
}

/// Where a visit in the plain order reads the columns one and two steps away along i and j, the columns of
/// an anti-diagonal come out as if visited one after the other in the plain order.
TEST(Wavefront, AntiDiagonalsKeepTheOrderOfEachNeighbourPair)
{
    struct Shape {
        Range planes, rows;
    };
    for (const Shape shape :
         {Shape{{3, 3}, {2, 2}}, Shape{{2, 9}, {4, 6}}, Shape{{5, 7}, {2, 12}}, Shape{{2, 5}, {2, 5}},
          Shape{{2, 21}, {3, 9}}, Shape{{6, 5}, {2, 9}}, Shape{{2, 9}, {4, 3}}})
        for (const bool forward : {true, false}) {
            std::map<std::pair<int, int>, int> visitedAt;
            int visits = 0;
            forEachAntiDiagonal<4>(shape.planes, shape.rows, forward, [&](Column first, int count) {
                ASSERT_GE(count, 1);
                ASSERT_LE(count, 4);
                const int step = forward ? 1 : -1;
                for (int n = 0; n < count; ++n) {
                    const Column c{first.i - n * step, first.j + n * step};
                    EXPECT_TRUE(shape.planes.contains(c.i) && shape.rows.contains(c.j));
                    EXPECT_TRUE(visitedAt.emplace(std::pair(c.i, c.j), visits).second);
                }
                ++visits;
            });
            EXPECT_EQ(visitedAt.size(), std::size_t(shape.planes.size() * shape.rows.size()));
            // In the plain order the lower neighbour comes first; forward or back, each pair keeps its order,
            // and no two neighbours come in one visit.
            for (const auto& [column, at] : visitedAt)
                for (const auto& [di, dj] :
                     {std::pair(1, 0), std::pair(2, 0), std::pair(0, 1), std::pair(0, 2)}) {
                    const auto upper = visitedAt.find({column.first + di, column.second + dj});
                    if (upper != visitedAt.end()) {
                        EXPECT_TRUE(forward ? at < upper->second : at > upper->second);
                    }
                }
        }
}

TEST(FairLock, AComputationThatNeverUnlocksStillLetsAWaitingThreadIn)
{
    FairLock lock;
    bool served = false;
    std::unique_lock computation(lock);
    const std::jthread window([&] {
        const std::scoped_lock hold(lock);
        served = true;
    });
    while (!served)
        letOthersIn();
    computation.unlock();
}

} // namespace
} // namespace juvor
