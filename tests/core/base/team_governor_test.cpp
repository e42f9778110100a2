#include "core/base/team_governor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace juvor {
namespace {

using namespace std::chrono_literals;

/// A machine on which eight threads are wanted, with a made-up clock.
class Machine {
public:
    /// The share of the next ten seconds in which the team has as many members as there are free cores.
    double shareWithFittingTeam(int freeCores)
    {
        constexpr int kPieces = 2000;
        constexpr auto kPiece = 5ms;
        int fitting = 0;
        for (int piece = 0; piece < kPieces; ++piece) {
            const int size = governor_.teamSize(8, now_);
            fitting += size == freeCores;
            now_ += kPiece;
            if (size > 1)
                governor_.record(size, kPiece, std::max(0, size - freeCores) * kPiece, now_);
        }
        return double(fitting) / kPieces;
    }

private:
    TeamGovernor governor_;
    TeamGovernor::Clock::time_point now_;
};

TEST(TeamGovernor, TheTeamFollowsTheFreeCoresDownAndUpAgain)
{
    Machine machine;
    EXPECT_EQ(machine.shareWithFittingTeam(8), 1.0);
    EXPECT_GT(machine.shareWithFittingTeam(3), 0.95);
    EXPECT_GT(machine.shareWithFittingTeam(1), 0.95);
    EXPECT_GT(machine.shareWithFittingTeam(8), 0.5);
    EXPECT_EQ(machine.shareWithFittingTeam(8), 1.0);
}

} // namespace
} // namespace juvor
