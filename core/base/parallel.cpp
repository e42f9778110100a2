#include "core/base/parallel.h"

#include "core/base/arithmetic.h"

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <exception>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace juvor {

#ifdef _OPENMP

namespace {

/// By default an idle thread spins for milliseconds, on a core that the thread it waits for may need when
/// other programs are running. OpenMP takes this from the environment alone, in an initialiser that runs
/// after this one.
[[gnu::constructor(101)]] void letIdleThreadsSleep()
{
    setenv("GOMP_SPINCOUNT", "1000", 0);
}

} // namespace

int teamSizeFor(std::size_t cells)
{
    constexpr std::size_t kSmallestSharedWork = 25'000;
    return cells < kSmallestSharedWork || omp_in_parallel() ? 1 : omp_get_max_threads();
}

void detail::runTeam(int teamSize, void (*call)(const void*, TeamMember), const void* work)
{
    if (teamSize == 1)
        return call(work, {});

    int faults = 0;
    int firstThrower = teamSize;
    std::exception_ptr thrown;
#pragma omp parallel num_threads(teamSize) reduction(| : faults)
    {
        const TeamMember member{omp_get_thread_num(), omp_get_num_threads()};
        try {
            call(work, member);
        } catch (...) {
#pragma omp critical
            if (member.number < firstThrower) {
                firstThrower = member.number;
                thrown = std::current_exception();
            }
        }
        faults |= takeArithmeticFaults();
    }
    if (faults != 0)
        std::feraiseexcept(faults);
    if (thrown)
        std::rethrow_exception(thrown);
}

#else

int teamSizeFor(std::size_t)
{
    return 1;
}

void detail::runTeam(int, void (*call)(const void*, TeamMember), const void* work)
{
    call(work, {});
}

#endif

} // namespace juvor
