/*
 * Extends a channel by a side block whose nodes follow those of the channel in the i direction,
 * and puts the matching W 2 and W 3 lines before its other data sets.
 */
#include "tests/support/side_block.h"

#include "core/base/format.h"

namespace juvor {

Channel withSideBlock(Channel channel, Bank bank, int firstHost, int columns,
                      std::optional<double> cellLength)
{
    // The copy keeps the old xnumber, on which the spacing and the channel's own nodes depend. The
    // function below holds it by value and so outlives this call.
    const Channel main = channel;
    const double hostLength = main.length / (main.xnumber - 1);
    const double step = cellLength.value_or(main.width / (main.ynumber - 1));
    channel.xnumber += columns;
    channel.dataSets = format("W 2 2 1 %d\nW 3 1 %d %d\n", channel.xnumber, main.xnumber,
                              bank == Bank::Right ? firstHost : -firstHost) +
                       main.dataSets;
    channel.bedNode = [=](int i, int j) {
        if (i <= main.xnumber)
            return main.node(i, j);
        const double fromBank = (i - main.xnumber) * step;
        // With 5 lines, firstHost 3 and host cells of 1 m, j = 1 to 5 runs from x = 1 to 5 on the
        // right bank and from 5 back to 1 on the left. The first added nodes lie one step away
        // from the bank.
        return bank == Bank::Right
                   ? Vector3{(firstHost + j - 3) * hostLength, -fromBank, 0.0}
                   : Vector3{(firstHost + main.ynumber - j - 2) * hostLength, main.width + fromBank, 0.0};
    };
    return channel;
}

} // namespace juvor
