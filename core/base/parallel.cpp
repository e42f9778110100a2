#include "core/base/parallel.h"

#include "core/base/arithmetic.h"
#include "core/base/team_governor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfenv>
#include <ctime>
#include <exception>
#include <span>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace juvor {

#ifdef _OPENMP

namespace {

using Clock = TeamGovernor::Clock;

/// Each thread that starts teams has its own.
thread_local TeamGovernor governor;

std::atomic<std::size_t> smallestSharedWork = 25'000;

/// 0 unless a FixedTeamSize lives on this thread.
thread_local int fixedTeamSize = 0;

Clock::duration threadCpuTime()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

/// What a member has to tell the thread that started the team.
struct Report {
    int faults = 0;
    std::exception_ptr thrown;
    Clock::duration withoutCore{};
};

Report takePart(TeamMember member, detail::TeamWork call, const void* work, Clock::time_point teamStart)
{
    // Shorter delays come from waking a thread, not from another program's time slice.
    constexpr Clock::duration kShortestLoss = std::chrono::milliseconds(1);

    Report report;
    const Clock::duration cpuAtStart = threadCpuTime();
    try {
        call(work, member);
    } catch (...) {
        report.thrown = std::current_exception();
    }
    report.faults = takeArithmeticFaults();
    if (const Clock::duration elapsed = Clock::now() - teamStart; elapsed >= kShortestLoss)
        if (const Clock::duration lost = elapsed - (threadCpuTime() - cpuAtStart); lost >= kShortestLoss)
            report.withoutCore = lost;
    return report;
}

} // namespace

int teamSizeFor(std::size_t cells)
{
    if (omp_in_parallel())
        return 1;
    if (fixedTeamSize > 0)
        return fixedTeamSize;
    if (cells < smallestSharedWork.load(std::memory_order_relaxed))
        return 1;
    return governor.teamSize(std::min(omp_get_max_threads(), kLargestTeam), Clock::now());
}

FixedTeamSize::FixedTeamSize(int members) : before_(fixedTeamSize)
{
    fixedTeamSize = std::clamp(members, 1, kLargestTeam);
}

FixedTeamSize::~FixedTeamSize()
{
    fixedTeamSize = before_;
}

void setSmallestSharedWork(std::size_t cells)
{
    smallestSharedWork.store(cells, std::memory_order_relaxed);
}

void detail::runTeam(int teamSize, TeamWork call, const void* work)
{
    if (teamSize == 1)
        return call(work, {});

    std::array<Report, kLargestTeam> reports;
    const Clock::time_point start = Clock::now();
#pragma omp parallel num_threads(teamSize)
    reports[omp_get_thread_num()] =
        takePart({omp_get_thread_num(), omp_get_num_threads()}, call, work, start);
    const Clock::time_point end = Clock::now();

    Report all;
    for (const Report& report : std::span(reports).first(teamSize)) {
        all.faults |= report.faults;
        all.thrown = all.thrown ? all.thrown : report.thrown;
        all.withoutCore += report.withoutCore;
    }
    if (fixedTeamSize == 0)
        governor.record(teamSize, end - start, all.withoutCore, end);
    if (all.faults != 0)
        std::feraiseexcept(all.faults);
    if (all.thrown)
        std::rethrow_exception(all.thrown);
}

#else

int teamSizeFor(std::size_t)
{
    return 1;
}

void setSmallestSharedWork(std::size_t) {}

FixedTeamSize::FixedTeamSize(int) : before_(0) {}

FixedTeamSize::~FixedTeamSize() = default;

void detail::runTeam(int, TeamWork call, const void* work)
{
    call(work, {});
}

#endif

} // namespace juvor
