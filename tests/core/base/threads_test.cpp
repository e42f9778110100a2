#include "core/base/arithmetic.h"
#include "core/base/fair_lock.h"
#include "core/base/loops.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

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
