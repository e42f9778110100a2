#pragma once

#include "tests/support/side_block.h"

namespace juvor {

/// A main channel of 8 m by 2 m in the cross-sections 1..9, and a branch of 4 m by 0.9 m at a right angle
/// to it, against the host cells 4..7 of one bank.
struct BranchedChannel : Channel {
    static constexpr int kJoint = 9;
    static constexpr double kBranchStep = 0.3; ///< m

    Settings links;

    explicit BranchedChannel(bool onRightBank)
        : Channel(withSideBlock({}, onRightBank ? Bank::Right : Bank::Left, 4, 3, kBranchStep))
    {
        links.MBNo = 1;
        links.MBSkjot[1] = kJoint;
        links.MBStart[1] = onRightBank ? 4 : -4;
    }
};

} // namespace juvor
