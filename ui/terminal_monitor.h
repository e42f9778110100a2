#pragma once

#include "core/base/status.h"

namespace juvor {

/// Shows the monitor's texts on standard output as long as it lives: in a file a line for each change, on a
/// terminal one line that is updated, of which the last iteration of a flow computation is kept.
class TerminalMonitor {
public:
    TerminalMonitor();
    ~TerminalMonitor();
    TerminalMonitor(const TerminalMonitor&) = delete;
    TerminalMonitor& operator=(const TerminalMonitor&) = delete;

private:
    void print(const Status& status);

    bool onTerminal_;
    Status last_;
    bool lastHadResiduals_ = false;
};

} // namespace juvor
