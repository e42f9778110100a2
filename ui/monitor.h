#pragma once

#include "platform/dialog.h"

namespace juvor {

/// The "Results monitor". While it lives it receives every show(), and never makes the caller wait for the
/// screen.
class Monitor {
public:
    Monitor();
    ~Monitor();

private:
    platform::Dialog dialog_;
};

} // namespace juvor
