#pragma once

#include "tests/support/channel.h"

namespace juvor {

/// A main channel of 8 m by 2 m in the cross-sections 1..9, and a branch of 4 m by 0.9 m at a right angle
/// to it, against the host cells 4..7 of one bank.
struct BranchedChannel : Channel {
    static constexpr int kJoint = 9;
    static constexpr double kBranchStep = 0.3; ///< m

    Settings links;

    explicit BranchedChannel(bool onRightBank)
    {
        xnumber = kJoint + 3;
        links.MBNo = 1;
        links.MBSkjot[1] = kJoint;
        links.MBStart[1] = onRightBank ? 4 : -4;
        dataSets = onRightBank ? "W 3 1 9 4" : "W 3 1 9 -4";
        bedNode = [onRightBank](int i, int j) -> Vector3 {
            if (i <= kJoint)
                return {i - 1.0, 0.5 * (j - 1), 0.0};
            const double fromBank = kBranchStep * (i - kJoint);
            return onRightBank ? Vector3{1.0 + j, -fromBank, 0.0} : Vector3{7.0 - j, 2.0 + fromBank, 0.0};
        };
    }
};

} // namespace juvor
