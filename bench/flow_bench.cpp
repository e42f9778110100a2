#include "bench/benchmarks.h"
#include "bench/bend.h"
#include "bench/timing.h"
#include "core/base/fatal_error.h"
#include "core/base/parallel.h"
#include "flow/linear_system.h"
#include "tests/support/program.h"

#include <array>
#include <cstdio>

#include <omp.h>
#include <sys/resource.h>

namespace juvor {
namespace {

/// The sweeps that make the unit U, half forward and half backward; about as many as one iteration makes.
constexpr int kSweepsOfUnit = 200;

/// The unit U: 100 forward and 100 backward sweeps of the textbook loops, on the equation last assembled.
void plainSweeps(const Grid& grid, const DiscreteEquation& eq, Field3& f)
{
    const std::ptrdiff_t row = f.offset(0, 1, 0);
    const std::ptrdiff_t plane = f.offset(1, 0, 0);
    double* const x = f.values().data();
    const double *ae = eq.ae.values().data(), *aw = eq.aw.values().data(), *an = eq.an.values().data(),
                 *as = eq.as.values().data(), *wat = eq.wat.values().data(), *wab = eq.wab.values().data(),
                 *source = eq.source.values().data(), *wap = eq.wap.values().data();
    const auto relax = [=](int i, int j, int k) {
        const std::ptrdiff_t p = i * plane + j * row + k;
        x[p] = (ae[p] * x[p - plane] + aw[p] * x[p + plane] + an[p] * x[p + row] + as[p] * x[p - row] +
                wat[p] * x[p + 1] + wab[p] * x[p - 1] + source[p]) /
               wap[p];
    };
    for (int sweep = 0; sweep < kSweepsOfUnit / 2; ++sweep) {
        for (int i = 2; i <= grid.xnumber; ++i)
            for (int j = 2; j <= grid.ynumber; ++j)
                for (int k = 2; k <= grid.znumber; ++k)
                    relax(i, j, k);
        for (int i = grid.xnumber; i >= 2; --i)
            for (int j = grid.ynumber; j >= 2; --j)
                for (int k = grid.znumber; k >= 2; --k)
                    relax(i, j, k);
    }
}

double unitOf(Model& model)
{
    // The pressure correction's field is free between iterations, and costs no further memory.
    Field3& f = model.equation.f;
    f = model.flow.epsilon;
    const double seconds = secondsFor([&] { plainSweeps(model.grid, model.equation, f); }, 5);
    f.fill(0.0);
    return seconds;
}

double peakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return 1024.0 * double(usage.ru_maxrss);
}

struct GridLines {
    int xnumber, ynumber, znumber;
};

/// The bend's own grid and two finer ones.
constexpr std::array kGrids{GridLines{121, 25, 17}, GridLines{241, 49, 21}, GridLines{481, 97, 25}};

void benchIteration(GridLines lines)
{
    Model model = warmedUp(bend(lines.xnumber, lines.ynumber, lines.znumber));
    const double unit = unitOf(model);
    const auto iterate = [&] { iterateFlow(model); };
    const std::size_t cells = model.grid.cells().size();
    const double alone = secondsOnOneThread(iterate, 5) / unit;
    const double shared = secondsFor(iterate, 5) / unit;
    std::printf(
        "%8zu cells: %.2f U on 1 thread, %.2f U on %d; %.0f and %.0f ns a cell; peak %.0f bytes a cell\n",
        cells, alone, shared, omp_get_max_threads(), 1e9 * alone * unit / double(cells),
        1e9 * shared * unit / double(cells), peakBytes() / double(cells));
}

/// The eight arrays of an equation and its field.
using SweepArrays = std::array<const double*, 9>;

/// The sum of every value of the arrays at the positions first to end - 1.
double sumOfCells(const SweepArrays& arrays, long first, long end)
{
    const auto [ae, aw, as, an, ab, at, ap, source, x] = arrays;
    const auto cell = [&](long p) {
        return (((ae[p] + aw[p]) + (as[p] + an[p])) + ((ab[p] + at[p]) + (ap[p] + source[p]))) + x[p];
    };
    // Two sums side by side, which the compiler keeps in one vector.
    double even = 0.0, odd = 0.0;
    for (long p = first; p + 1 < end; p += 2) {
        even += cell(p);
        odd += cell(p + 1);
    }
    return even + odd;
}

/// What no sweep can beat: reading the eight arrays of the equation and the field once a sweep, 200 times, by
/// all threads of the loops, each its own share.
void readSweepBytes(const DiscreteEquation& eq, const Field3& f)
{
    const SweepArrays arrays{eq.ae.values().data(),  eq.aw.values().data(),     eq.as.values().data(),
                             eq.an.values().data(),  eq.wab.values().data(),    eq.wat.values().data(),
                             eq.wap.values().data(), eq.source.values().data(), f.values().data()};
    const long size = long(f.values().size());
    double total = 0.0;
#pragma omp parallel reduction(+ : total)
    {
        const long threads = omp_get_num_threads(), thread = omp_get_thread_num();
        for (int pass = 0; pass < kSweepsOfUnit; ++pass) {
            total += sumOfCells(arrays, size * thread / threads, size * (thread + 1) / threads);
#pragma omp barrier
        }
    }
    // Kept, so that the sums are made.
    volatile double kept = total;
    (void)kept;
}

/// 200 sweeps in which each thread relaxes its own share of the planes and waits for no other: the numbers
/// are wrong, but the time is what the sweeps would take if handing them on cost nothing. Each column looks
/// up its neighbours, as at a link between blocks, which on one thread costs some 5 % more than the sweep
/// itself.
void sweepWithoutWaiting(const LinearSystem& system, Field3& f)
{
#pragma omp parallel
    {
        const TeamMember member{omp_get_thread_num(), omp_get_num_threads()};
        const Box own{member.shareOf(system.cells.i), system.cells.j, system.cells.k};
        for (int sweep = 0; sweep < kSweepsOfUnit; ++sweep) {
            if (own.size() > 0)
                sweepPart(system, f, own, sweep % 2 == 0 ? Order::Forward : Order::Backward);
#pragma omp barrier
        }
    }
}

/// 200 point sweeps, as many as U makes, and ten slab corrections across each axis, on the equation last
/// assembled; and the two bounds above.
void benchSolvers(GridLines lines)
{
    Model model = warmedUp(bend(lines.xnumber, lines.ynumber, lines.znumber));
    const double unit = unitOf(model);
    const DiscreteEquation& eq = model.equation;
    const LinearSystem system{
        model.grid.cells(), model.blocks.neighbours, eq.ae, eq.aw, eq.as, eq.an, eq.wab, eq.wat, eq.wap,
        eq.source};
    Field3 f = model.flow.epsilon;
    const auto sweep = [&] { sweepPoints(system, f, kSweepsOfUnit); };
    const auto correct = [&] {
        for (int round = 0; round < 10; ++round)
            for (const Axis across : kAxes)
                correctSlabs(system, f, across);
    };
    std::printf("%8zu cells: sweeps %.2f U on 1 thread, %.2f U on %d; slab corrections %.3f and %.3f U\n",
                model.grid.cells().size(), secondsOnOneThread(sweep, 5) / unit, secondsFor(sweep, 5) / unit,
                omp_get_max_threads(), secondsOnOneThread(correct, 5) / unit, secondsFor(correct, 5) / unit);
    const auto read = [&] { readSweepBytes(eq, f); };
    Field3 scrap = f;
    std::printf("%14s reading their arrays %.2f and %.2f U; sweeps that never wait %.2f U on %d\n", "",
                secondsOnOneThread(read, 5) / unit, secondsFor(read, 5) / unit,
                secondsFor([&] { sweepWithoutWaiting(system, scrap); }, 5) / unit, omp_get_max_threads());
}

void benchWholeBend()
{
    Model model = warmedUp(bend(121, 25, 17));
    const double unit = unitOf(model);
    copyInputs("examples/bend");
    const double seconds = secondsFor([] {
        if (const ProgramRun run = runProgram(); run.status != 0)
            throw FatalError(Exit::ComputationFailed, run.errors);
    });
    std::printf("the whole bend: %.0f U on %d threads\n", seconds / unit, omp_get_max_threads());
}

} // namespace

void benchFlow()
{
    benchWholeBend();
    for (const GridLines lines : kGrids)
        benchIteration(lines);
}

void benchSolvers()
{
    for (const GridLines lines : kGrids)
        benchSolvers(lines);
}

} // namespace juvor
