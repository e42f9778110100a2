#pragma once

#include "core/model/records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace juvor {

/// Equation numbers.
inline constexpr int kEquationU = 1;
inline constexpr int kEquationV = 2;
inline constexpr int kEquationW = 3;
inline constexpr int kEquationPressure = 4;
inline constexpr int kEquationK = 5;
inline constexpr int kEquationEpsilon = 6;

/// Indexed by equation number; entry 0 holds nothing.
template <typename T>
using PerEquation = std::array<T, 7>;

/// Indexed by sediment size, from 1.
using PerSize = std::array<double, 20>;

inline constexpr int kMostSizes = 10;
inline constexpr int kMostJoints = 9;
inline constexpr int kMostLevels = 97;

/// What the control file sets, with the defaults. Each comment begins with the data set.
struct Settings {
    // The run
    std::string Title;             ///< T
    char debugging = 'N';          ///< F 1: 'D' adds log lines, 'E' quiets the sediment steps
    std::array<char, 20> run{};    ///< F 2
    std::array<char, 9> options{}; ///< F 7: the letters as they were read, from entry 1
    int IterF2 = 1;                ///< F 20: passes over the run string

    // Option letters of F 7
    bool FlagBedslopeCorrection = false; ///< B
    bool FlagPlotVertical = false;       ///< V
    bool FlagInflowDirection = false;    ///< I: the inflow starts along x, not along the grid lines
    bool FlagDiffNonVert = true;         ///< A clears it: no horizontal diffusion of sediment
    bool FlagZ0Small = false;            ///< Z: nearly uniform inflow concentration
    bool FlagXCYC = false;               ///< X
    bool FlagInZero = true;              ///< C clears it: no default inflow beside the G 7 records
    bool FlagBedPoros = false;           ///< P
    bool FlagFlowDirCor = false;         ///< E

    // The grid and its start state
    std::array<double, 100> zdistrib{};                 ///< G 3: per cent of the depth below level k
    int FlagWall = 0;                                   ///< K 2
    int FlagRoof = 1;                                   ///< K 2: 1 open channel, 0 closed conduit
    double ManningInit = 50.0;                          ///< W 1: Manning-Strickler coefficient
    double discharge = 0.0;                             ///< W 1: m3/s
    double level = 0.0;                                 ///< W 1: downstream water level, m
    std::vector<int> initarray;                         ///< W 2: cross-sections of the backwater computation
    double convergence = 1e-6;                          ///< F 3: of the start water levels, m
    int iblok1 = 0, iblok2 = 0, jblok1 = 0, jblok2 = 0; ///< G 2: columns without start velocity
    int MBNo = 0;                                       ///< W 3: number of added blocks
    std::array<int, kMostJoints + 1> MBSkjot{};         ///< W 3: the last cell column before block b, from 1
    std::array<int, kMostJoints + 1> MBStart{}; ///< W 3: its first host column; negative on the left bank

    // The flow iteration
    long iterGlobalMax = 40000;                                 ///< K 1
    long IterSurface = 50000;                                   ///< K 1: iterations between surface updates
    PerEquation<double> relax{0, 0.8, 0.8, 0.8, 0.2, 0.5, 0.5}; ///< K 3
    PerEquation<int> sweeps{0, 1, 1, 1, 5, 1, 1};               ///< K 4: solver calls
    PerEquation<int> blockcorr{};                               ///< K 5
    PerEquation<int> sou{};                                     ///< K 6: second-order upwinding
    PerEquation<int> corr{};                                    ///< K 7: only exported
    char conti = 'N';                                           ///< K 8: only exported
    char simple = 'Y';                                          ///< K 9: 'Y' SIMPLE, else SIMPLEC
    char lcray = 'Y';                                           ///< K 10: 'Y' point solver, else line solver
    int GaussIter = 10;                                         ///< double sweeps of one point-solver call
    double RelaxRhieChow = 1.0;                                 ///< F 21
    double InputErrorLimit = 1e7;                               ///< F 38: threshold of the residual log
    int SpecEnergy = 0;                                         ///< G 9: cross-section whose energy is logged

    // The flow physics
    int TurbulenceModel = 0;     ///< F 24: 0 standard k-epsilon, 1 RNG, above that none
    double EddyMult = 1.0;       ///< F 9: factor of the inflow eddy viscosity
    double StressDiff = 0.0;     ///< F 13: extra diffusion of momentum
    double ArtDiff = 0.0;        ///< F 14: kg/(m s)
    double ArtEddyVisc = 0.0;    ///< F 34: kg/(m s)
    int FlagWallAll = 0;         ///< F 15: 0 every wall of a cell, 1 the nearest
    double XksWall = -2.0;       ///< F 16: roughness, m; not positive until given or derived
    bool XksWallDerived = false; ///< start-up took XksWall from the Manning coefficient, as none was given
    double SourDens = 0.0;       ///< F 18: factor of the sediment's weight
    double InitPres = 0.0;       ///< F 19: factor of the hydrostatic start pressure
    double twoDratio = 0.0;      ///< F 32

    // Time and the free surface
    double TimeStep = 1e-20;             ///< F 17, F 33: s
    int TransInnerIter = 1;              ///< F 33
    int FlagTFS = 0;                     ///< F 36: transient free surface
    int FlagTSC = 0;                     ///< F 37: time-dependent sediment computation
    int iSurf = 0, jSurf = 0, kSurf = 0; ///< G 6: the node whose level stays
    double RelaxSurface = 1.0;           ///< G 6
    double ConvSurface = 0.01;           ///< G 6: the surface moves only below this residual

    // The porous bed
    double MinPorosity = 0.35;                   ///< F 22, F 25
    double RelaxPorosity = 2.0;                  ///< F 22, F 25
    double RoughPoros1 = 0.5, RoughPoros2 = 0.8; ///< F 25
    int DiamPoros = 0;                           ///< F 25: choice of the length scale
    double PorosMult1 = 0.8, PorosMult2 = 0.8;   ///< F 31

    // The sediment
    int lnumber = 0;                                      ///< G 1: number of sizes
    PerSize gsize{};                                      ///< S: diameter, m
    PerSize fallvelo{};                                   ///< S: m/s
    PerSize inflow{};                                     ///< I: kg/s
    std::array<PerSize, 20> SedimentSample{{{0.0, 1.0}}}; ///< N: fractions by sample and size
    int SampleNo = 0;                                     ///< N: the highest sample number
    double density = 2.65;                                ///< F 11: relative to water
    double shieldscoeff = 0.047;                          ///< F 11
    double Schmidt = 1.0;                                 ///< F 12
    double SinReposeAngle = 1.0;                          ///< F 5
    char SedimentFormula = 'R';                           ///< F 10
    double ConcFormCoeff = 0.015, ConcFormTstar = 1.5, ConcFormDstar = 0.3; ///< F 6
    int i_pointsource = 0, j_pointsource = 0, k_pointsource = 0;            ///< G 4, G 5
    int i2_pointsource = 0, j2_pointsource = 0, k2_pointsource = 0;         ///< G 5
    PerSize pointsource{};                                                  ///< G 4, G 5: volume fraction

    // The sediment iteration and the bed change
    double relax_morph = 0.5;                  ///< F 4
    int iter_morph = 500;                      ///< F 4
    double conv_morph = 0.01;                  ///< F 4
    int SedimentScheme = 0;                    ///< F 27: 1 second-order upwinding
    int FlagSedimSolver = 0;                   ///< 1: the line solver
    std::array<int, 10> BedFlags{};            ///< F 30
    double relaxBedShear = 0.5;                ///< F 35
    double MaxBedChange = 0.1;                 ///< F 8
    double ConvCoef = 0.3;                     ///< F 26: deposit volume to bed height
    double FillPart = 0.0, FillCriteria = 0.0; ///< F 23
    int ADFlag = 1, ADSmearNo = 2;             ///< F 28
    int ADConvNo = 0;                          ///< F 28: the reader's default is 10 xnumber ynumber
    double ADSmearLim = 1.0;                   ///< F 28

    // Records
    std::vector<IOData> IO;
    std::vector<MInitData> MInit;
    std::vector<VolSourceData> VolSource;
    std::vector<SedSourceData> SedSource;
    std::vector<OutBlockData> OutBlock;
    std::vector<DebugDumpData> DebugDump;
    std::vector<MWallData> MWall;
    std::vector<AttractData> Attract;
    std::vector<FixedNode> fixedNodes;
    std::vector<BedSampleArea> bedAreas; ///< B, in the order given; a later one overwrites an earlier one

    /// The part of the run string that is executed.
    std::string_view runLetters() const { return {run.data(), 10}; }
    bool isTransient() const { return TimeStep > 1e-8; }
    /// F 23: a quasi-steady step is lengthened until it fills a share of the water.
    bool fillsReservoir() const { return FillPart > 1e-10; }
    bool isOpenChannel() const { return FlagRoof != 0; }
    /// Under a transient surface (F 36) the pressure correction below the top layer has no fixed level and
    /// its imbalances do not add up to zero, so a slab correction of it (K 5) shifts whole slabs of the
    /// water against the top layer by megapascals.
    bool correctsTransientPressureInSlabs() const
    {
        return FlagTFS == 1 && blockcorr[kEquationPressure] == 1;
    }
    static constexpr std::string_view kNoSlabsUnderTransientSurface =
        "A transient free surface (F 36 1) leaves the pressure correction no fixed level, and its block "
        "correction diverges at every time step: give 0 as the fourth value of K 5";

    bool operator==(const Settings&) const = default;
};

/// What the graphics windows show; one selection for all of them. Without P 2 a picture starts above the
/// title block.
struct Display {
    char graph = 'g'; ///< P 4: letter of the variable
    /// P 4 as read. The colour map and the bed window set graph to 'f', a letter of their own that P 4 does
    /// not offer; control.new keeps this one in its place.
    char givenGraph = 'g';
    int xnode = 2, ynode = 2, znode = 2, lnode = 1; ///< P 3: sections and sediment size
    double xscale = 1.0, yscale = 1.0, zscale = 1.0, movex = 0.0, movey = 0.4; ///< P 2: a new window's view
    double MouseScale = 1.0;                                                   ///< G 15: page units per pixel
    std::vector<double> contourLevels;              ///< L: none means automatic levels
    std::array<BioData, 15> Bio = defaultClasses(); ///< H: by plotted variable

    /// The letter that control.new keeps.
    char savedGraph() const { return graph == 'f' ? givenGraph : graph; }

    bool operator==(const Display&) const = default;

private:
    static constexpr std::array<BioData, 15> defaultClasses()
    {
        std::array<BioData, 15> classes{};
        classes[14] = {.limit{-1.0, -0.1, -0.01, 0.01, 0.1, 1.0, 100.0},
                       .colour{3, 1, 2, 4, 8, 5, 7},
                       .pattern{2, 2, 2, 2, 2, 2, 2},
                       .count = 7};
        return classes;
    }
};

} // namespace juvor
