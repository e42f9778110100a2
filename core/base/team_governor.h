#pragma once

#include <chrono>
#include <limits>

namespace juvor {

/// Keeps a team no larger than the cores that it really gets.
///
/// Members wait for each other hundreds of times in an iteration. Sleeping is too slow for that, so they
/// spin; but then one member without a core stops all the others for a whole time slice, and a team that
/// shares the machine with other programs is far slower than a single thread. So the team shrinks by the
/// cores that it misses, and tries a further member again from time to time. No result depends on its size.
class TeamGovernor {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = Clock::duration;

    /// The size for the next piece of work, at most `wanted`.
    int teamSize(int wanted, Clock::time_point now);

    /// A piece of work took `duration` and ended `now`; its members together were `withoutCore` that long.
    void record(int teamSize, Duration duration, Duration withoutCore, Clock::time_point now);

private:
    static constexpr Duration kWindow = std::chrono::milliseconds(20);
    static constexpr Duration kLeastPatience = std::chrono::milliseconds(40);
    static constexpr Duration kMostPatience = std::chrono::seconds(2);

    int limit_ = std::numeric_limits<int>::max();
    bool onTrial_ = false;               ///< the last member was added during this window
    Duration patience_ = kLeastPatience; ///< doubles with every trial that fails
    Clock::time_point nextTrial_;
    Duration duration_{}, withoutCore_{}; ///< of this window so far
};

} // namespace juvor
