#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace juvor {

/// The shortest of several runs of the work, in seconds: other processes can only add to a time.
template <typename Work>
double secondsFor(Work&& work, int runs = 3)
{
    using Clock = std::chrono::steady_clock;
    double shortest = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        work();
        shortest = std::min(shortest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return shortest;
}

/// Returns work(), run with the threads of the loops held back.
template <typename Work>
auto onOneThread(Work&& work)
{
#ifdef _OPENMP
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
#endif
    const auto result = work();
#ifdef _OPENMP
    omp_set_num_threads(threads);
#endif
    return result;
}

/// The shortest of several runs of the work, in seconds, with the threads of the loops held back.
template <typename Work>
double secondsOnOneThread(Work&& work, int runs = 3)
{
    return onOneThread([&] { return secondsFor(work, runs); });
}

} // namespace juvor
