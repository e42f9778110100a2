#include "core/base/parallel.h"

#include "core/base/arithmetic.h"
#include "core/base/team_governor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfenv>
#include <ctime>
#include <exception>
#include <span>
#include <thread>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace juvor {

#ifdef _OPENMP

namespace {

using Clock = TeamGovernor::Clock;

/// Each thread that starts teams has its own.
thread_local TeamGovernor governor;

/// Measured by the benchmark "threads": with fewer cells a member's share of a sweep is no longer worth
/// handing on.
std::atomic<std::size_t> smallestSharedWork = 1'500;

/// 0 unless a FixedTeamSize lives on this thread.
thread_local int fixedTeamSize = 0;

/// While this thread carries out a withTeam too small to share.
thread_local bool workingAlone = false;

// Shorter delays come from waking a thread, not from another program's time slice.
constexpr Clock::duration kShortestLoss = std::chrono::milliseconds(1);

Clock::duration threadCpuTime()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

/// The time that a thread was without a core, of `elapsed` in which it used `used`.
Clock::duration lossOf(Clock::duration elapsed, Clock::duration used)
{
    const Clock::duration lost = elapsed - used;
    return elapsed >= kShortestLoss && lost >= kShortestLoss ? lost : Clock::duration{};
}

/// What a member has to tell the thread that started the team.
struct Report {
    int faults = 0;
    std::exception_ptr thrown; ///< of the lowest member that threw, other than PartnerThrew
    bool gaveUp = false;       ///< a member threw PartnerThrew
    Clock::duration withoutCore{};

    /// Of a later member.
    void add(const Report& later)
    {
        faults |= later.faults;
        thrown = thrown ? thrown : later.thrown;
        gaveUp = gaveUp || later.gaveUp;
        withoutCore += later.withoutCore;
    }

    void passOn() const
    {
        if (faults != 0)
            std::feraiseexcept(faults);
        if (thrown)
            std::rethrow_exception(thrown);
        if (gaveUp)
            throw PartnerThrew{};
    }
};

Report carryOut(detail::TeamWork call, const void* work, TeamMember member)
{
    Report report;
    try {
        call(work, member);
    } catch (const PartnerThrew&) {
        report.gaveUp = true;
    } catch (...) {
        report.thrown = std::current_exception();
    }
    report.faults = takeArithmeticFaults();
    return report;
}

Report takePart(TeamMember member, detail::TeamWork call, const void* work, Clock::time_point teamStart)
{
    const Clock::duration cpuAtStart = threadCpuTime();
    Report report = carryOut(call, work, member);
    report.withoutCore = lossOf(Clock::now() - teamStart, threadCpuTime() - cpuAtStart);
    return report;
}

/// A waiting thread spins so many times before it offers its core to others: the awaited thread may have
/// none.
constexpr int kLooksBeforeYielding = 20'000;

/// Tells the processor that this thread only waits.
void idle()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

/// A team whose members wait, between the pieces of work that its leader hands them, for the next.
///
/// A piece costs the members one look at a shared counter, and the leader one at a flag of each member,
/// where a team of its own would cost a start, a join and the clock readings of the governor.
class StandingTeam {
public:
    void setSize(int size) { size_ = size; }
    int size() const { return size_; }

    /// By the leader, member 0: calls call(work, member) on the members 0 .. teamSize - 1, and returns when
    /// all are done. The caller runs its own share with `leading` cleared.
    void run(int teamSize, detail::TeamWork call, const void* work);

    /// By each further member until end(): carries out what run hands it. Returns the time it slept.
    Clock::duration serve(int number);

    void end() { post({.ending = true}); }

private:
    struct Piece {
        detail::TeamWork call = nullptr;
        const void* work = nullptr;
        int teamSize = 0;
        bool ending = false;
    };

    /// On a cache line of its own.
    struct alignas(64) Member {
        std::atomic<unsigned> done{0}; ///< the number of the last piece that it has finished
        Report report;
    };

    unsigned post(const Piece& piece);
    void awaitAll(unsigned number) const;

    int size_ = 1;
    struct alignas(64) {
        Piece piece;                      ///< written before `posted` rises
        std::atomic<unsigned> posted = 0; ///< the number of the last piece
    } shared_;
    std::array<Member, kLargestTeam> members_;
};

/// The team that this thread leads, while it runs no member's share.
thread_local StandingTeam* leading = nullptr;

unsigned StandingTeam::post(const Piece& piece)
{
    shared_.piece = piece;
    const unsigned number = shared_.posted.load(std::memory_order_relaxed) + 1;
    shared_.posted.store(number, std::memory_order_release);
    shared_.posted.notify_all();
    return number;
}

void StandingTeam::awaitAll(unsigned number) const
{
    for (int member = 1; member < size_; ++member)
        for (int looks = 0; members_[member].done.load(std::memory_order_acquire) != number; ++looks)
            looks < kLooksBeforeYielding ? idle() : std::this_thread::yield();
}

void StandingTeam::run(int teamSize, detail::TeamWork call, const void* work)
{
    teamSize = std::min(teamSize, size_);
    // Every member answers every piece, so that none can miss one.
    const unsigned number = post({call, work, teamSize});
    leading = nullptr;
    Report all = carryOut(call, work, {0, teamSize});
    leading = this;
    awaitAll(number);
    for (int member = 1; member < teamSize; ++member)
        all.add(members_[member].report);
    all.passOn();
}

Clock::duration StandingTeam::serve(int number)
{
    // Beyond this the leader works alone for a while, and the core is better left to others.
    constexpr Clock::duration kLongestWake = std::chrono::milliseconds(2);
    Clock::duration asleep{};
    Member& self = members_[number];
    for (unsigned seen = 0;;) {
        Clock::time_point yieldingSince{};
        for (int looks = 0; shared_.posted.load(std::memory_order_acquire) == seen; ++looks) {
            if (looks < kLooksBeforeYielding) {
                idle();
                continue;
            }
            const Clock::time_point now = Clock::now();
            if (looks == kLooksBeforeYielding)
                yieldingSince = now;
            if (now - yieldingSince < kLongestWake) {
                std::this_thread::yield();
                continue;
            }
            shared_.posted.wait(seen, std::memory_order_acquire);
            asleep += Clock::now() - now;
            looks = 0;
        }
        seen = shared_.posted.load(std::memory_order_acquire);
        const Piece piece = shared_.piece;
        if (piece.ending)
            return asleep;
        if (number < piece.teamSize)
            self.report = carryOut(piece.call, piece.work, {number, piece.teamSize});
        self.done.store(seen, std::memory_order_release);
    }
}

} // namespace

int teamSizeFor(std::size_t cells)
{
    if (leading != nullptr)
        return fixedTeamSize > 0 ? std::min(fixedTeamSize, leading->size()) : leading->size();
    if (workingAlone || omp_in_parallel())
        return 1;
    if (fixedTeamSize > 0)
        return fixedTeamSize;
    const std::size_t share = std::max<std::size_t>(1, smallestSharedWork.load(std::memory_order_relaxed));
    const int wanted =
        int(std::min<std::size_t>(cells / share, std::min(omp_get_max_threads(), kLargestTeam)));
    return wanted < 2 ? 1 : governor.teamSize(wanted, Clock::now());
}

FixedTeamSize::FixedTeamSize(int members) : before_(fixedTeamSize)
{
    fixedTeamSize = std::clamp(members, 1, kLargestTeam);
}

FixedTeamSize::~FixedTeamSize()
{
    fixedTeamSize = before_;
}

std::size_t setSmallestSharedWork(std::size_t cells)
{
    return smallestSharedWork.exchange(cells, std::memory_order_relaxed);
}

void detail::runTeam(int teamSize, TeamWork call, const void* work)
{
    if (teamSize == 1)
        return call(work, {});
    if (leading != nullptr)
        return leading->run(teamSize, call, work);

    std::array<Report, kLargestTeam> reports;
    const Clock::time_point start = Clock::now();
#pragma omp parallel num_threads(teamSize)
    reports[omp_get_thread_num()] =
        takePart({omp_get_thread_num(), omp_get_num_threads()}, call, work, start);
    const Clock::time_point end = Clock::now();

    Report all;
    for (const Report& report : std::span(reports).first(teamSize))
        all.add(report);
    if (fixedTeamSize == 0)
        governor.record(teamSize, end - start, all.withoutCore, end);
    all.passOn();
}

void detail::standBy(std::size_t cells, void (*call)(const void* work), const void* work)
{
    if (leading != nullptr || workingAlone)
        return call(work);
    const int teamSize = teamSizeFor(cells);
    if (teamSize == 1) {
        // The loops inside would otherwise each start a team of their own, whose members then spin in
        // between.
        workingAlone = true;
        try {
            call(work);
        } catch (...) {
            workingAlone = false;
            throw;
        }
        workingAlone = false;
        return;
    }

    StandingTeam team;
    std::array<Clock::duration, kLargestTeam> lost{};
    std::exception_ptr thrown;
    const Clock::time_point start = Clock::now();
#pragma omp parallel num_threads(teamSize)
    {
        const int number = omp_get_thread_num();
        const Clock::duration cpuAtStart = threadCpuTime();
        Clock::duration asleep{};
        if (number == 0) {
            team.setSize(omp_get_num_threads());
            leading = &team;
            try {
                call(work);
            } catch (...) {
                thrown = std::current_exception();
            }
            leading = nullptr;
            team.end();
        } else {
            asleep = team.serve(number);
        }
        lost[number] = lossOf(Clock::now() - start - asleep, threadCpuTime() - cpuAtStart);
    }
    const Clock::time_point end = Clock::now();

    Clock::duration withoutCore{};
    for (const Clock::duration member : std::span(lost).first(team.size()))
        withoutCore += member;
    if (fixedTeamSize == 0)
        governor.record(team.size(), end - start, withoutCore, end);
    if (thrown)
        std::rethrow_exception(thrown);
}

#else

int teamSizeFor(std::size_t)
{
    return 1;
}

std::size_t setSmallestSharedWork(std::size_t)
{
    return 0;
}

FixedTeamSize::FixedTeamSize(int) : before_(0) {}

FixedTeamSize::~FixedTeamSize() = default;

void detail::runTeam(int, TeamWork call, const void* work)
{
    call(work, {});
}

void detail::standBy(std::size_t, void (*call)(const void* work), const void* work)
{
    call(work);
}

#endif

} // namespace juvor
