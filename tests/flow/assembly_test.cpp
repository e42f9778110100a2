#include "core/base/format.h"
#include "core/base/loops.h"
#include "flow/axis.h"
#include "flow/coefficients.h"
#include "flow/equation_solver.h"
#include "flow/face_fluxes.h"
#include "flow/pressure_correction.h"
#include "flow/startup.h"
#include "flow/turbulence.h"
#include "flow/wall_flags.h"
#include "tests/flow/solved.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/side_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace juvor {
namespace {

class FlowAssembly : public testing::Test {
    ScratchFolder folder_;
};

void setNeighbourCoefficients(Model& model, int Equation)
{
    model.equation.Equation = Equation;
    GammaCalc(model.grid, model.settings, Equation, model.flow);
    isSecondOrder(model, Equation) ? coeffe_SOU(model, model.equation) : coeffe_flow(model, model.equation);
}

TEST_F(FlowAssembly, NoSchemeCouplesACellToWaterBeyondItsWall)
{
    // A thin wall on the upper j-faces of a row of cells, and a box with walls on its four sides.
    for (const char* scheme : {"K 6 0 0 0 0 0 0", "K 6 1 1 1 0 1 1"})
        for (const char* obstacle : {"W 4 2 -1 3 4 7 2 4", "G 13 1 5 6 3 4 2 6"}) {
            SCOPED_TRACE(format("%s, %s", scheme, obstacle));
            Model model = started({.dataSets = format("%s\n%s", scheme, obstacle)});
            waterflow(model, model.flow);
            for (const int Equation : {kEquationU, kEquationK, kEquationEpsilon}) {
                setNeighbourCoefficients(model, Equation);
                DiscreteEquation& eq = model.equation;
                const bool far = isSecondOrder(model, Equation);
                int walledFaces = 0;
                // The water on both sides of a walled face: the cell that carries the flag, and the one
                // across.
                const auto expectCut = [&](Cell c, Axis axis, int side) {
                    if (!model.grid.cells().contains(c) || model.walls.OBlok(c) == 0)
                        return;
                    const Cell behind = axis.shifted(c, -side);
                    EXPECT_EQ((side < 0 ? axis.lower(eq) : axis.upper(eq))(c), 0.0)
                        << "equation " << Equation << ", cell " << c.i << " " << c.j << " " << c.k;
                    if (far) {
                        EXPECT_EQ((side < 0 ? axis.farLower(eq) : axis.farUpper(eq))(c), 0.0);
                        EXPECT_EQ((side < 0 ? axis.farLower(eq) : axis.farUpper(eq))(behind), 0.0);
                    }
                };
                forEachCellInOrder(model.grid.cells(), [&](int i, int j, int k) {
                    const Cell c{i, j, k};
                    for (const Axis axis : {kAxisI, kAxisJ}) {
                        const int side = -axis.wall(model.walls)(c);
                        if (side == 0)
                            continue;
                        ++walledFaces;
                        expectCut(c, axis, side);
                        expectCut(axis.shifted(c, side), axis, -side);
                    }
                });
                EXPECT_GT(walledFaces, 0);
            }
        }
}

TEST_F(FlowAssembly, WallsOnFacesInARowStandInEitherOrderWhereTheCellsCanHoldThem)
{
    // The bank and walls on the faces 2|3 and 3|4 of the cells j 2..4: three walls on three cells.
    for (const char* records :
         {"W 4 2 -1 3 4 5 2 6\nW 4 2 -1 2 4 5 2 6", "W 4 2 -1 2 4 5 2 6\nW 4 2 -1 3 4 5 2 6"}) {
        SCOPED_TRACE(records);
        const Model model = started({.dataSets = records});
        EXPECT_EQ(fileText("boogie").find("Warning, W 4"), std::string::npos);
        forEachCellInOrder({{4, 5}, {2, 4}, {2, 6}}, [&](int i, int j, int k) {
            EXPECT_TRUE(isWalled(model.walls, kAxisJ, {i, j, k}, -1)) << i << " " << j << " " << k;
            EXPECT_EQ(isWalled(model.walls, kAxisJ, {i, j, k}, 1), j < 4) << i << " " << j << " " << k;
        });
    }
}

TEST_F(FlowAssembly, AWallThatNoCellCanHoldIsNamedOnceInTheLog)
{
    // Both banks, and walls on the faces 2|3, 3|4 and 4|5: five walls on the four cells j 2..5.
    const struct {
        std::string box, line;
    } cases[] = {
        {"4 4 2 2",
         "Warning, W 4 number 3: cell 4 4 2 has a wall on its other face in that direction, which this "
         "one replaces\n"},
        {"4 5 2 6",
         "Warning, W 4 number 3: 10 cells, the first 4 4 2, have a wall on their other face in that "
         "direction, which this one replaces\n"}};
    for (const auto& [box, line] : cases) {
        SCOPED_TRACE(box);
        Model model = started({.dataSets = format("W 4 2 -1 2 %s\nW 4 2 -1 3 %s\nW 4 2 -1 4 %s", box.c_str(),
                                                  box.c_str(), box.c_str())});
        startup(model); // as each computation does, on the same walls
        const std::string log = fileText("boogie");
        EXPECT_NE(log.find(line), std::string::npos);
        EXPECT_EQ(log.find("Warning, W 4"), log.rfind("Warning, W 4"));
    }
}

TEST_F(FlowAssembly, ARemovalOpensTheWallsGivenOnItsOwnCellsWhicheverCellCarriesThem)
{
    // The faces of a box of cells on one side along an axis.
    struct Faces {
        Box cells;
        Axis axis;
        int side;
    };
    const Box bankCells{{4, 5}, {2, 2}, {2, 6}};
    const struct {
        std::string walls, removal;
        std::vector<Faces> open, closed;
        bool eitherOrder; ///< the removal names no cell that the walls are given on
        bool branched = false;
    } removals[] = {
        // given on the bank cells, whose bank sends its flag across
        {"W 4 2 -1 2 4 5 2 6",
         "W 4 2 0 2 4 5 2 6",
         {{bankCells, kAxisJ, -1}, {bankCells, kAxisJ, 1}},
         {},
         false},
        // over the bed cells
        {"W 4 3 -1 2 4 5 2 5",
         "W 4 3 0 2 4 5 2 5",
         {{{{4, 5}, {2, 5}, {2, 2}}, kAxisK, -1}, {{{4, 5}, {2, 5}, {2, 2}}, kAxisK, 1}},
         {},
         false},
        // given on the boundary cells before the inflow face, whose flag goes to the first cells
        {"W 4 1 -1 1 2 5 2 6", "W 4 1 0 1 2 5 2 6", {{{{2, 2}, {2, 5}, {2, 6}}, kAxisI, -1}}, {}, false},
        // a guide wall given on the cells beyond the opened bank
        {"W 4 2 1 3 4 6 2 6", "W 4 2 0 2 4 5 2 6", {{bankCells, kAxisJ, -1}}, {{bankCells, kAxisJ, 1}}, true},
        {"W 4 2 1 4 4 5 2 6", "W 4 2 0 3 4 5 2 6", {}, {{{{4, 5}, {4, 4}, {2, 6}}, kAxisJ, -1}}, true},
        {"W 4 1 -1 5 2 5 2 6", "W 4 1 0 6 2 5 2 6", {}, {{{{5, 5}, {2, 5}, {2, 6}}, kAxisI, 1}}, true},
        // given on both cells of its face
        {"W 4 2 -1 3 4 5 2 6\nW 4 2 1 4 4 5 2 6",
         "W 4 2 0 3 4 5 2 6",
         {},
         {{{{4, 5}, {4, 4}, {2, 6}}, kAxisJ, -1}},
         true},
        // the side of a box is given on the cells beside it, not on the box
        {"G 13 1 5 6 4 4 2 6", "W 4 2 0 4 5 6 2 6", {}, {{{{5, 6}, {3, 3}, {2, 6}}, kAxisJ, 1}}, true},
        {"G 13 1 5 6 4 4 2 6", "W 4 2 0 3 5 6 2 6", {{{{5, 6}, {3, 3}, {2, 6}}, kAxisJ, 1}}, {}, true},
        // across the mouth of a branch, given on its cells 2 and 3, which lie against the host cells 5 and 6
        {"W 4 1 1 10 2 3 2 6",
         "W 4 2 0 2 5 6 2 6",
         {},
         {{{{10, 10}, {2, 3}, {2, 6}}, kAxisI, -1}},
         true,
         true},
    };
    const auto walledFaces = [](const Model& model) {
        std::vector<int> faces;
        forEachCellInOrder(model.grid.cells(),
                           [&](int i, int j, int k) { faces.push_back(model.walls.Wall(i, j, k)); });
        return faces;
    };
    for (const auto& [walls, removal, open, closed, eitherOrder, branched] : removals) {
        SCOPED_TRACE(walls + "\n" + removal);
        const auto start = [&](const std::string& dataSets) {
            const Channel channel{.dataSets = dataSets};
            return started(branched ? withSideBlock(channel, Bank::Right, 5, 4) : channel);
        };
        const Model model = start(walls + "\n" + removal);
        for (const auto& [faces, expected] : {std::pair{&open, false}, std::pair{&closed, true}})
            for (const auto& [cells, axis, side] : *faces)
                forEachCellInOrder(cells, [&](int i, int j, int k) {
                    EXPECT_EQ(isWalled(model.walls, axis, {i, j, k}, side), expected)
                        << "axis " << axis.number() << ", side " << side << ", cell " << i << " " << j << " "
                        << k;
                });
        if (eitherOrder) {
            EXPECT_EQ(walledFaces(start(removal + "\n" + walls)), walledFaces(model)) << "removal first";
        }
        // Each start of a computation flags the walls afresh.
        Model again = model;
        startup(again);
        EXPECT_EQ(walledFaces(again), walledFaces(model)) << "started again";
    }
}

TEST_F(FlowAssembly, AWallOnAJointKeepsItsFacesClosedThroughTheCorrections)
{
    // Of the 0.5 m3/s, 0.4 leave through the joint after cross-section 9 and 0.1 through the branch. The wall
    // closes the joint in the rows 2 and 3.
    const Channel channel{.dataSets = "G 7 0 1 2 5 2 6 0 0 0.5 1 0 0\nG 7 1 11 2 5 2 6 0 0 0.4 1 0 0\n"
                                      "G 7 1 -1 2 5 2 6 0 1 0.1 1 0 0\nW 4 1 -1 9 2 3 2 6"};
    Model model = started(withSideBlock(channel, Bank::Right, 5, 4));
    waterflow(model, model.flow);
    // A pressure correction that would drive water through every face.
    model.equation.invAP.fill(1e-3);
    forEachCell(model.grid.cells(),
                [&](int i, int j, int k) { model.equation.f(i, j, k) = 10.0 * (i + j + k); });
    SimpleCorrections(model, model.flow);
    const Flow& flow = model.flow;
    forEachCellInOrder({{9, 9}, model.grid.cells().j, model.grid.cells().k}, [&](int i, int j, int k) {
        EXPECT_EQ(flow.flow1(i, j, k), j <= 3 ? 0.0 : flow.MBFlow(1, 0, j, k)) << j << " " << k;
    });
}

TEST_F(FlowAssembly, NoFaceFluxFeelsThePressureBeyondAClosedBranchMouth)
{
    // A branch of four columns against the host cells 5 to 8, the main channel ending in cross-section 9.
    for (const Bank bank : {Bank::Right, Bank::Left}) {
        SCOPED_TRACE(bank == Bank::Right ? "right bank" : "left bank");
        const char* mouth = bank == Bank::Right ? "W 4 2 1 2 5 8 2 6" : "W 4 2 -1 5 5 8 2 6";
        Model model = started(withSideBlock({.dataSets = mouth}, bank, 5, 4));
        model.equation.invAP.fill(1e-3);
        const Box cells = model.grid.cells();
        const auto inBranch = [](int i) { return i >= 10; };
        forEachCell(cells,
                    [&](int i, int j, int k) { model.flow.Pres(i, j, k) = 100.0 * (i + 2 * j + 3 * k); });
        waterflow(model, model.flow);
        const Flow before = model.flow;
        for (const bool branch : {true, false}) {
            // Another pressure in one of the two parts leaves the fluxes of the other as they were.
            Model other = model;
            forEachCell(cells, [&](int i, int j, int k) {
                if (inBranch(i) == branch)
                    other.flow.Pres(i, j, k) += 1000.0 * j * k;
            });
            waterflow(other, other.flow);
            forEachCellInOrder(cells, [&](int i, int j, int k) {
                if (inBranch(i) == branch)
                    return;
                for (const Axis axis : kAxes) {
                    const Cell lowerFace = axis.shifted({i, j, k}, -1);
                    for (const Cell face : {lowerFace, Cell{i, j, k}})
                        EXPECT_EQ(axis.flux(other.flow)(face), axis.flux(before)(face))
                            << "axis " << axis.number() << ", face " << face.i << " " << face.j << " "
                            << face.k;
                }
            });
        }
    }
}

TEST_F(FlowAssembly, TheRngSinkOfEpsilonTurnsIntoASourceWithoutWeakeningTheCentre)
{
    // Shear of 1/s with little dissipation: eta = S k / epsilon = 100, far beyond the 5.4 at which C2* < 0.
    constexpr double kShear = 1.0;    // 1/s
    constexpr double kKinen = 0.01;   // m2/s2
    constexpr double kEpsilon = 1e-4; // m2/s3
    Model model = started({.dataSets = "F 24 1"});
    const Grid& grid = model.grid;
    const Field3& halfHeight = model.geometry.m_dist_z;
    Flow& flow = model.flow;
    forEachCell(grid.cellsAndGhosts(), [&](int i, int j, int k) {
        const Cell c{std::clamp(i, 2, grid.xnumber), std::clamp(j, 2, grid.ynumber),
                     std::clamp(k, 2, grid.znumber)};
        double height = halfHeight(c);
        for (int below = 2; below < c.k; ++below)
            height += 2.0 * halfHeight(c.i, c.j, below);
        flow.setVelocity({i, j, k}, {kShear * height, 0.0, 0.0});
        flow.kinen(i, j, k) = kKinen;
        flow.epsilon(i, j, k) = kEpsilon;
    });
    GammaCalc(model.grid, model.settings, kEquationK, flow);
    model.equation.Equation = kEquationK;
    turbulence(model, model.equation);
    const Field3 productionOfK = model.equation.source;
    GammaCalc(model.grid, model.settings, kEquationEpsilon, flow);
    model.equation.Equation = kEquationEpsilon;
    turbulence(model, model.equation);

    const double eta = kShear * kKinen / kEpsilon;
    const double c2 = 1.68 + 0.085 * cube(eta) * (1.0 - eta / 4.38) / (1.0 + 0.012 * cube(eta));
    ASSERT_LT(c2, 0.0);
    // Away from the edges, where the shear is that of the heights.
    const Box inner{{3, grid.xnumber - 1}, {3, grid.ynumber - 1}, {3, grid.znumber - 1}};
    forEachCellInOrder(inner, [&](int i, int j, int k) {
        const DiscreteEquation& eq = model.equation;
        const double volume = model.geometry.volume(i, j, k);
        const double decayRate = kEpsilon / kKinen;
        EXPECT_GE(eq.wap(i, j, k), 0.0);
        // The equation as a whole keeps the model's source minus sink.
        const double net =
            1.42 * productionOfK(i, j, k) * decayRate - c2 * kWaterDensity * volume * decayRate * kEpsilon;
        EXPECT_NEAR(eq.source(i, j, k) - eq.wap(i, j, k) * kEpsilon, net, 1e-5 * std::abs(net));
    });
}

} // namespace
} // namespace juvor
