#include "bench/reach.h"

#include <algorithm>

namespace juvor {
namespace {

constexpr double kLength = 200.0, kTopWidth = 30.0, kBankWidth = 7.5; // m
constexpr double kBankHeight = 1.5;                                   // m, above the bottom
constexpr double kSlope = 0.0005;                                     // of the bed along x
constexpr int kNodesAlong = 101, kNodesAcross = 21;

} // namespace

Channel reach()
{
    Channel channel{.xnumber = kNodesAlong,
                    .ynumber = kNodesAcross,
                    .znumber = 11,
                    .length = kLength,
                    .width = kTopWidth,
                    .manning = 35.0,
                    .discharge = 40.0,
                    .level = 2.0,
                    .run = "W",
                    // The pier takes three cells along and three across, from the bed to the surface.
                    .dataSets = "K 1 3000 60000\nK 3 0.6 0.6 0.6 0.2 0.4 0.4\nK 5 0 0 0 1 0 0\nK 9 N\n"
                                "G 13 1 50 52 10 12 2 11\n"};
    channel.bedNode = [](int i, int j) {
        const double x = kLength * (i - 1) / (kNodesAlong - 1), y = kTopWidth * (j - 1) / (kNodesAcross - 1);
        const double fromBank = std::min(y, kTopWidth - y);
        const double bank = std::max(0.0, kBankHeight * (1.0 - fromBank / kBankWidth));
        return Vector3{x, y, bank + kSlope * (kLength - x)};
    };
    return channel;
}

} // namespace juvor
