/*
 * Adapts a team's limit through paired calls: teamSize may raise it by one as a trial, and record
 * judges each full window, lowering the limit where cores were missing.
 */
#include "core/base/team_governor.h"

#include <algorithm>
#include <cmath>

namespace juvor {

int TeamGovernor::teamSize(int wanted, Clock::time_point now)
{
    if (limit_ < wanted && !onTrial_ && now >= nextTrial_) {
        ++limit_;
        onTrial_ = true;
        // A fresh window keeps time measured with the smaller team out of the trial's verdict.
        duration_ = withoutCore_ = {};
    }
    return std::min(wanted, limit_);
}

void TeamGovernor::record(int teamSize, Duration duration, Duration withoutCore, Clock::time_point now)
{
    duration_ += duration;
    withoutCore_ += withoutCore;
    if (duration_ < kWindow)
        return;

    constexpr double kTolerated = 0.3; // cores
    const double missing = std::chrono::duration<double>(withoutCore_) / duration_;
    if (missing > kTolerated) {
        // A team of 8 that misses 1.5 cores drops to 8 - ceil(1.2) = 6.
        limit_ = std::max(1, teamSize - int(std::ceil(missing - kTolerated)));
        if (onTrial_)
            patience_ = std::min(2 * patience_, kMostPatience);
        nextTrial_ = now + patience_;
    } else if (onTrial_) {
        patience_ = std::max(patience_ / 2, kLeastPatience);
        nextTrial_ = now + patience_;
    }
    onTrial_ = false;
    duration_ = withoutCore_ = {};
}

} // namespace juvor
