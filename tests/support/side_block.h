#pragma once

#include "tests/support/channel.h"

#include <optional>

namespace juvor {

enum class Bank { Right, Left };

/// The channel with a block of `columns` cell columns added at a right angle to one bank, beginning at the
/// host column `firstHost`. Its cells are `cellLength` m long, by default as long as those of the channel are
/// wide. The right bank is the line y = 0 and the left bank the line y = width. No G 7 records are added.
Channel withSideBlock(Channel channel, Bank bank, int firstHost, int columns,
                      std::optional<double> cellLength = {});

} // namespace juvor
