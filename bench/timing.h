#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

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

} // namespace juvor
