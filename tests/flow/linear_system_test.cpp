/*
 * Solves equations with random coefficients and compares the solvers with each other instead of
 * with a known answer. RandomSystem takes the shape of its fields and the neighbours across the
 * joint from a started two-block model, then replaces the coefficients. The tests hold sweeps
 * shared by a team against a plain serial order, check cells without an equation, and hold line
 * solves against point sweeps. They run with first-order and second-order systems, the latter
 * having six more neighbours.
 */
#include "core/base/loops.h"
#include "flow/linear_system.h"
#include "tests/flow/solved.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/side_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace juvor {
namespace {

/// A diagonally dominant equation with random coefficients, on two blocks.
class RandomSystem {
public:
    // The generator starts from a fixed seed, so two systems of the same shape get the same
    // numbers and a failure can be repeated.
    RandomSystem(Channel main, Bank bank) : model_(started(withSideBlock(main, bank, 3, 5)))
    {
        std::mt19937 generator(1);
        std::uniform_real_distribution<double> random(0.0, 1.0);
        for (Field3& field : fields_) {
            // The assignment gives the field the size of a coefficient of the model. Its values
            // are then all overwritten.
            field = model_.equation.ae;
            std::ranges::generate(field.values(), [&] { return random(generator); });
        }
        centre_ = fields_[0];
        // The system has at most twelve neighbour coefficients, each below 1. Their sum stays
        // below 12, so a centre of 14 dominates in both orders.
        centre_.fill(14.0);
    }

    // Fields 0 to 5 are the near neighbours, 6 follows the centre and 7 to 12 are the far
    // neighbours. Field 13 is kept out of the system, as the start of the solution.
    LinearSystem system(bool secondOrder) const
    {
        const auto& c = fields_;
        LinearSystem system{
            grid().cells(), model_.blocks.neighbours, c[0], c[1], c[2], c[3], c[4], c[5], centre_, c[6]};
        // Without this step far stays empty, and that is what makes the system first order.
        if (secondOrder)
            system.far.emplace(LinearSystem::Far{c[7], c[8], c[9], c[10], c[11], c[12]});
        return system;
    }

    /// Takes the cell out of the equations: it has no centre coefficient.
    void free(Cell c) { centre_(c) = 0.0; }

    const Grid& grid() const { return model_.grid; }
    Field3 startField() const { return fields_[13]; }

private:
    // The folder has to stand before model_: members are built in this order, and the constructor
    // starts the model in its initialiser.
    ScratchFolder folder_;
    Model model_;
    std::array<Field3, 14> fields_;
    Field3 centre_;
};

// The comparison is exact. Sharing the work may change who computes a cell, but not which
// neighbour values, old or new, the cell sees.
TEST(LinearSystem, SharedSweepsGiveTheVeryNumbersOfThePlainOrder)
{
    // Fifteen members leave some without planes; a band of rows, a member's share of the planes and the
    // turn from sweep to sweep each fall elsewhere for each team.
    const Channel small{.xnumber = 12, .ynumber = 9, .znumber = 5, .length = 11.0, .width = 8.0};
    for (const int members : {2, 3, 8, 15})
        for (const Bank bank : {Bank::Right, Bank::Left})
            for (const bool secondOrder : {false, true}) {
                const RandomSystem random(small, bank);
                const LinearSystem system = random.system(secondOrder);
                Field3 shared = random.startField();
                {
                    // The team size holds for this block alone, so the plain sweeps below run
                    // outside it.
                    const FixedTeamSize team(members);
                    sweepPoints(system, shared, 3);
                }
                Field3 plain = random.startField();
                // Three sweeps of sweepPoints turn from forward to backward and back again, which
                // is the order written out here.
                for (const Order order : {Order::Forward, Order::Backward, Order::Forward})
                    sweepPart(system, plain, system.cells, order);
                EXPECT_EQ(largestDifference(random.grid(), shared, plain), 0.0)
                    << members << " members, " << (secondOrder ? "second" : "first") << " order";
            }
}

TEST(LinearSystem, ACellWithoutCentreCoefficientKeepsItsValueAndTheOthersStillConverge)
{
    const Channel large{.xnumber = 58, .ynumber = 24, .znumber = 20, .length = 57.0, .width = 23.0};
    for (const bool secondOrder : {false, true}) {
        RandomSystem random(large, Bank::Right);
        // The first cell, an inner one and the last one of the main block. They are freed before
        // system() is called, so the system is made with their zero centres.
        const std::array freed{Cell{2, 2, 2}, Cell{30, 13, 11}, Cell{58, 24, 20}};
        for (const Cell c : freed)
            random.free(c);
        const LinearSystem system = random.system(secondOrder);
        const Field3 start = random.startField();
        Field3 f = start;
        sweepPoints(system, f, 60);
        double largest = 0.0;
        forEachCellInOrder(system.cells, [&](int i, int j, int k) {
            // Freed cells are left out, as they have no equation to fulfil. Their values must
            // instead equal the start exactly.
            if (std::ranges::find(freed, Cell{i, j, k}) == freed.end())
                largest = std::max(largest, std::abs(residualAt(system, f, {i, j, k})));
        });
        EXPECT_LT(largest, 1e-12);
        for (const Cell c : freed)
            EXPECT_EQ(f(c), start(c));
    }
}

// A dominant system has one solution, so the points and the lines along any axis must meet in it.
TEST(LinearSystem, PointsAndLinesInEachDirectionReachTheSameSolution)
{
    for (const Bank bank : {Bank::Right, Bank::Left})
        for (const bool secondOrder : {false, true}) {
            const RandomSystem random({.width = 4.0}, bank);
            const LinearSystem system = random.system(secondOrder);
            Field3 byPoints = random.startField();
            sweepPoints(system, byPoints, 60);
            // The point solution serves as the reference below, so it is first shown to have
            // converged.
            EXPECT_LT(measureResiduals(system, byPoints).largest, 1e-12);

            for (const Axis along : kAxes) {
                Field3 byLines = random.startField();
                for (int call = 0; call < 40; ++call)
                    solveLines(system, byLines, along);
                EXPECT_LT(largestDifference(random.grid(), byLines, byPoints), 1e-12);
            }
        }
}

} // namespace
} // namespace juvor
