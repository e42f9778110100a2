/*
 * Runs the parallel loops, the standing teams, the wavefront and the fair lock on real threads.
 * The loop tests start a new thread, since the team size set through OpenMP belongs to the thread
 * that sets it, and form a team either for one loop or with withTeam for a whole piece of work.
 * The smallest shared work is a setting outside these threads, so a test that changes it puts the
 * former value back. Checks of team sizes are compiled only with OpenMP, while results and
 * exceptions must be right without it too.
 */
#include "core/base/arithmetic.h"
#include "core/base/fair_lock.h"
#include "core/base/loops.h"
#include "core/base/wavefront.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace juvor {
namespace {

using namespace std::chrono_literals;

// 63 planes of 29 by 19 cells, 34,713 in all; the tests rely on i = 64 being the last plane.
constexpr Box kLargeBox{{2, 64}, {2, 30}, {2, 20}};
constexpr int kTeamSize = 4;

/// Runs the work on a thread of its own, whose teams have four members whatever the machine, for work of any
/// size. A new thread starts with a governor that has seen no lost core.
template <typename Work>
void inTeamsOfFour(const Work& work)
{
    // The call returns the former threshold, which is put back after the join, when the work no
    // longer needs the low one.
    const std::size_t smallestSharedWork = setSmallestSharedWork(0);
    std::jthread([&] {
#ifdef _OPENMP
        // Has to be called on the new thread: set outside, it would change the caller's teams and
        // not these.
        omp_set_num_threads(kTeamSize);
#endif
        work();
    }).join();
    setSmallestSharedWork(smallestSharedWork);
}

TEST(Loops, TheFirstCellInLoopOrderIsFound)
{
    // Plane 60 holds marked cells too, and a thread working there may find one first; the answer
    // must still be the cell that a serial loop meets first.
    const auto marked = [](int i, int j, int k) { return (i == 9 || i == 60) && j >= 7 && k >= 5; };
    EXPECT_EQ(findCell(kLargeBox, marked), (Cell{9, 7, 5}));
}

TEST(Loops, FaultsAndErrorsOfAnyThreadReachTheCallerButUnderflowIsNone)
{
    const ScratchFolder folder;
    const auto divideInLastPlane = [](double numerator, double divisor) {
        clearArithmeticFaults();
        // Being volatile, the divisor is not known to the compiler, so the division happens at run
        // time and raises its flag on the thread that works on plane 64.
        const volatile double opaque = divisor;
        EXPECT_GE(
            sumOverCells(kLargeBox, [&](int i, int, int) { return i == 64 ? numerator / opaque : 0.0; }),
            0.0);
        checkArithmetic("the test", 5);
    };
    const auto throwInLastPlane = [] {
        forEachPlane(kLargeBox, [](int i) {
            if (i == 64)
                throw std::runtime_error("the last plane");
        });
    };
    const auto check = [&] {
        // 1e-300 / 1e300 is too small for a double and becomes 0, which counts as no fault; 1 / 0
        // gives infinity, which passes the comparison above, and is caught by checkArithmetic.
        EXPECT_EQ(exitOf([&] { divideInLastPlane(1e-300, 1e300); }), Exit::Success);
        const std::optional<FatalError> error = fatalErrorOf([&] { divideInLastPlane(1.0, 0.0); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), Exit::Arithmetic);
        EXPECT_THAT(error->what(), testing::HasSubstr("division by zero in the test, equation 5"));
        EXPECT_THROW(throwInLastPlane(), std::runtime_error);
    };
    // The same checks run with teams formed per loop and then inside a standing team, where faults
    // and exceptions take their way through members that stay together.
    inTeamsOfFour(check);
    inTeamsOfFour([&] { withTeam(kLargeBox.size(), check); });
    inTeamsOfFour([] {
        EXPECT_THROW(withTeam(kLargeBox.size(), [] { throw std::runtime_error("the leader"); }),
                     std::runtime_error);
    });
}

TEST(Loops, AStandingTeamTakesEveryShareOnceAlsoAfterSleepingThroughSerialWork)
{
    constexpr int kLoops = 200;
    constexpr int kSmallerTeam = 2;
    std::vector<int> visits(kLargeBox.size());
    const auto visitsOf = [&](int i, int j, int k) -> int& {
        const Box& b = kLargeBox;
        // Numbers the cells with k running fastest: (2, 2, 3) has index 1, (2, 3, 2) has 19 and
        // (3, 2, 2) has 551. Different cells use different elements, so the threads need no lock.
        return visits[((i - b.i.first) * b.j.size() + j - b.j.first) * b.k.size() + k - b.k.first];
    };
    std::array<int, kTeamSize> shares{};
    int standing = 0;
    inTeamsOfFour([&] {
        withTeam(kLargeBox.size(), [&] {
            standing = teamSizeFor(kLargeBox.size());
            for (int loop = 0; loop < kLoops; ++loop) {
                forEachCell(kLargeBox, [&](int i, int j, int k) { ++visitsOf(i, j, k); });
                // Only two of the four standing members get a share here, yet the other two must
                // be there again for the next loop.
                inTeam(kSmallerTeam, [&](TeamMember member) { ++shares[member.number]; });
                // Long enough for the waiting members to fall asleep.
                if (loop % 50 == 0)
                    std::this_thread::sleep_for(10ms);
            }
        });
    });
#ifdef _OPENMP
    EXPECT_EQ(standing, kTeamSize);
    EXPECT_EQ(shares, (std::array{kLoops, kLoops, 0, 0}));
#endif
    // A share lost or taken twice in one of the 200 loops would leave some count off 200.
    EXPECT_EQ(std::ranges::count(visits, kLoops), std::ssize(visits));
}

TEST(Loops, AFixedTeamSizeHoldsForAStandingTeamAndWithinItsSize)
{
    constexpr int kStanding = 3;
    struct Case {
        int inner; ///< 0 for no FixedTeamSize inside the standing team
        int expected;
    };
    // Without an inner size the team of 3 is used, an inner 2 makes it smaller, and an inner 8 is
    // cut to the 3 members that exist.
    for (const Case c : {Case{0, kStanding}, Case{2, 2}, Case{8, kStanding}}) {
        int standing = 0;
        int members = 0;
        std::jthread([&] {
            const FixedTeamSize outer(kStanding);
            // A single cell: only the fixed size makes a team for it.
            withTeam(1, [&] {
                standing = teamSizeFor(1);
                std::optional<FixedTeamSize> inner;
                if (c.inner > 0)
                    inner.emplace(c.inner);
                inTeam(teamSizeFor(1), [&](TeamMember member) {
                    // Only member 0 writes, so the members do not race for the variable.
                    if (member.number == 0)
                        members = member.teamSize;
                });
            });
        }).join();
#ifdef _OPENMP
        EXPECT_EQ(standing, kStanding);
        EXPECT_EQ(members, c.expected) << "inner " << c.inner;
#endif
    }
}

TEST(Loops, AStandingTeamSharesEveryLoopInsideItAndIsNoLargerThanItsCellsHaveShares)
{
    constexpr std::size_t kShare = 1'000;
    constexpr Box kSmallBox{{2, 9}, {2, 3}, {2, 3}};
    struct Case {
        std::size_t cells; ///< of the piece of work
        Box loop;
        int threads; ///< that share the loop
    };
    const std::size_t smallestSharedWork = setSmallestSharedWork(kShare);
    // The piece of work sets the team, not the loop: 32 cells inside a large piece still go to
    // four threads. With shares of 1,000 cells, 3,000 cells give three threads, and 1,999 do not
    // fill two shares and stay with one.
    for (const Case c :
         {Case{kLargeBox.size(), kSmallBox, kTeamSize}, Case{kLargeBox.size(), kLargeBox, kTeamSize},
          Case{3 * kShare, kLargeBox, 3}, Case{2 * kShare - 1, kLargeBox, 1}}) {
        // Guards the set, which all members of the team insert into.
        std::mutex guard;
        std::set<std::thread::id> threads;
        std::jthread([&] {
#ifdef _OPENMP
            omp_set_num_threads(kTeamSize);
#endif
            withTeam(c.cells, [&] {
                forEachPlane(c.loop, [&](int) {
                    const std::scoped_lock hold(guard);
                    threads.insert(std::this_thread::get_id());
                });
            });
        }).join();
#ifdef _OPENMP
        EXPECT_EQ(std::ssize(threads), c.threads) << c.cells << " cells, a loop over " << c.loop.size();
#endif
    }
    setSmallestSharedWork(smallestSharedWork);
}

/// Runs the work on a thread of its own, and ends the tests where it has not returned within a minute: a
/// team whose members wait for each other for ever would hang them.
template <typename Work>
void withinDeadline(const Work& work)
{
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    // Detached, because joining a thread that hangs would hang as well. The reference to `work`
    // stays valid: this function returns only after the work is done, and otherwise the process
    // ends.
    std::thread([&work, finished = std::move(finished)]() mutable {
        work();
        finished.set_value();
    }).detach();
    if (done.wait_for(60s) == std::future_status::timeout) {
        std::fputs("The team still waits a minute after a member threw.\n", stderr);
        // Ends the process at once, without destructors or exit handlers, as the stuck threads are
        // still running.
        std::_Exit(EXIT_FAILURE);
    }
}

TEST(Wavefront, AVisitThatThrowsEndsTheTeamAndItsExceptionReachesTheCaller)
{
    constexpr int kSweeps = 4;
    // Backwards, the members below the one that throws wait for it.
    const auto sweepTillAMemberThrows = [] {
        Wavefront wavefront;
        inTeam(teamSizeFor(kLargeBox.size()), [&](TeamMember member) {
            for (int sweep = 0; sweep < kSweeps; ++sweep)
                wavefront.sweep(member, kLargeBox, sweep % 2 == 0, [&](int, Range) {
                    // In a team of four this is member 2 in the second sweep, the first one to run
                    // backwards, so members 0 and 1 are the ones left waiting.
                    if (sweep == 1 && member.number == member.teamSize / 2)
                        throw std::runtime_error("a visit");
                });
        });
    };
    withinDeadline([&] {
        inTeamsOfFour([&] {
            EXPECT_THROW(sweepTillAMemberThrows(), std::runtime_error);
            withTeam(kLargeBox.size(), [&] {
                EXPECT_THROW(sweepTillAMemberThrows(), std::runtime_error);
                // The team serves the next loop as before.
                EXPECT_EQ(sumOverCells(kLargeBox, [](int, int, int) { return 1.0; }),
                          double(kLargeBox.size()));
            });
        });
    });
}

TEST(FairLock, AComputationThatNeverUnlocksStillLetsAWaitingThreadIn)
{
    // `served` is a plain bool because both threads touch it only while they hold the lock.
    FairLock lock;
    bool served = false;
    std::unique_lock computation(lock);
    const std::jthread window([&] {
        const std::scoped_lock hold(lock);
        served = true;
    });
    // The loop ends only if letOthersIn lets the waiting thread have the lock for a while; the
    // computation does not unlock until the loop is over.
    while (!served)
        letOthersIn();
    computation.unlock();
}

} // namespace
} // namespace juvor
