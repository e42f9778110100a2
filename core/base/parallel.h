#pragma once

#include "core/base/index.h"

#include <cstddef>
#include <optional>
#include <type_traits>

namespace juvor {

/// One of the threads that share a piece of work.
struct TeamMember {
    int number = 0; ///< 0 .. teamSize - 1
    int teamSize = 1;

    /// This member's contiguous share of the range; the shares ascend with the number.
    Range shareOf(Range whole) const
    {
        const long size = whole.size();
        return {whole.first + int(size * number / teamSize),
                whole.first + int(size * (number + 1) / teamSize) - 1};
    }
};

inline constexpr int kLargestTeam = 64;

/// How many threads pay, just now, for work on so many cells; 1 inside a team. Inside a withTeam the cells
/// count no more: its size of team, or 1 where it has none.
int teamSizeFor(std::size_t cells);

/// Each member of a team gets at least so many cells, since handing a smaller share over would cost more than
/// it saves: work on fewer than twice as many stays on one thread. withTeam decides so once for all the loops
/// inside it. Lowering it lets a test or the fuzzer run small grids in teams. Returns the number before.
std::size_t setSmallestSharedWork(std::size_t cells);

/// Thrown by a member that stops waiting for another because that one threw. The other's exception is the
/// one that reaches the caller.
struct PartnerThrew {};

/// While it lives, every team that this thread starts has `members` threads, however many cores there are and
/// however little the work, and the team's size is not adapted to the cores it gets; so a test can try any
/// team. A team that stands by (see withTeam) has `members` threads too; inside one, a team has `members`
/// threads at most its own.
class FixedTeamSize {
public:
    explicit FixedTeamSize(int members);
    ~FixedTeamSize();
    FixedTeamSize(const FixedTeamSize&) = delete;
    FixedTeamSize& operator=(const FixedTeamSize&) = delete;

private:
    int before_;
};

namespace detail {
using TeamWork = void (*)(const void* work, TeamMember);
void runTeam(int teamSize, TeamWork call, const void* work);
void standBy(std::size_t cells, void (*call)(const void* work), const void* work);
} // namespace detail

/// Calls work(member) on each thread of a team of at most `teamSize`, and returns when all are done.
/// The members' floating-point faults, and the exception of the lowest member that threw, pass to the caller.
template <typename Work>
void inTeam(int teamSize, const Work& work)
{
    const auto call = [](const void* erased, TeamMember member) {
        (*static_cast<const Work*>(erased))(member);
    };
    detail::runTeam(teamSize, call, &work);
}

/// Returns work(), run on this thread while one team for work on so many cells stands by. Each inTeam
/// inside it, and so each shared loop, hands the waiting members their shares instead of starting a team,
/// whatever its own number of cells; the team's size is chosen once, and the time that its members lose to
/// other programs is measured once. For a small piece of work every loop inside stays on this thread, and
/// inside a team it only returns work().
template <typename Work>
auto withTeam(std::size_t cells, const Work& work) -> decltype(work())
{
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        const auto call = [](const void* erased) { (*static_cast<const Work*>(erased))(); };
        detail::standBy(cells, call, &work);
    } else {
        std::optional<Result> result;
        withTeam(cells, [&] { result.emplace(work()); });
        return std::move(*result);
    }
}

} // namespace juvor
