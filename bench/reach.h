#pragma once

#include "tests/support/channel.h"

namespace juvor {

/// A straight trapezoidal reach 200 m long with a pier in its middle, on 101 x 21 x 11 nodes: the flow alone,
/// by SIMPLEC. 20,000 cells, a mid-size grid of everyday work.
Channel reach();

} // namespace juvor
