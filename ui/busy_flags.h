#pragma once

#include <atomic>

namespace juvor {

using BusyFlag = std::atomic<bool>;

/// Each flag is set while a kind of work, or a window, exists. They decide what the menu may start; what
/// keeps the model consistent is its lock.
struct BusyFlags {
    BusyFlag gFlagInit; ///< the model exists; never cleared

    BusyFlag gFlagFlow;
    BusyFlag gFlagSedim;
    BusyFlag gFlagRead;   ///< "result" is being read
    BusyFlag gFlagWriteR; ///< "result" is being written
    BusyFlag gFlagWriteX; ///< "XCYC.LAS" and the exports are being written

    BusyFlag gFlagMap;
    BusyFlag gFlagContour;
    BusyFlag gFlagColorMap;
    BusyFlag gFlagLong;
    BusyFlag gFlagCross;
    BusyFlag gFlagVerifyProfile;
    BusyFlag gFlag3D;
    BusyFlag gFlagAnim;
    BusyFlag gFlagEdit;
};

/// Sets the flag; false if it was set already. Of two threads that claim a flag at once, one succeeds.
[[nodiscard]] inline bool claim(BusyFlag& flag)
{
    return !flag.exchange(true);
}

} // namespace juvor
