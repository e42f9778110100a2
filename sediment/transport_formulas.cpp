/*
 * Computes the sediment that a flow can carry by one of six published formulas, picked by a
 * letter. Each formula takes the same grain and flow data and returns a value in its own unit,
 * which its row in the table states, so a result means nothing without that row. The flow data
 * start from the bed shear: it gives the slope, and the slope gives the velocity.
 */
#include "sediment/transport_formulas.h"

#include "core/base/numbers.h"
#include "sediment/rouse_profile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace juvor {
namespace {

constexpr double kViscosity = 1e-6; ///< of water, m2/s

/// m/s2
double submergedGravity(const GrainInFlow& grain)
{
    return (grain.density - 1.0) * kGravity;
}

double engelundHansen(const GrainInFlow& grain, std::string&)
{
    return 0.05 * kWaterDensity * grain.density * square(grain.velocity()) *
           std::sqrt(grain.diameter / submergedGravity(grain)) * std::pow(grain.shields(), 1.5);
}

// Needs a shear no lower than the critical one, as a negative number to the power 1.5 is not a
// number.
double meyerPeterMueller(const GrainInFlow& grain, std::string&)
{
    return 0.02578 * grain.density / (grain.density - 1.0) * std::pow(grain.shear - grain.criticalShear, 1.5);
}

double einsteinBrown(const GrainInFlow& grain, std::string&)
{
    const double weight = submergedGravity(grain) * cube(grain.diameter);
    const double viscous = 36.0 * square(kViscosity) / weight;
    // Rubey's factor for the fall velocity. It nears 0.816 for coarse grains and falls towards 0
    // for fine ones, where the viscous term is large.
    const double rubey = std::sqrt(0.66667 + viscous) - std::sqrt(viscous);
    return 40.0 * rubey * cube(grain.shields()) * kWaterDensity * grain.density * std::sqrt(weight);
}

struct AckersWhiteConstants {
    double n, A, m, C;
};

AckersWhiteConstants ackersWhiteConstants(double Dgr)
{
    constexpr double kCoarse = 60.0;
    if (Dgr > kCoarse)
        return {.n = 0.0, .A = 0.17, .m = 1.5, .C = 0.025};
    const double lg = std::log10(Dgr);
    // Below a Dgr of 1 the logarithm is negative and would push n above 1, so n is held there. A
    // Dgr of 10 gives n = 0.44, A = 0.213, m = 2.306 and C = 0.0214.
    return {.n = Dgr < 1.0 ? 1.0 : 1.0 - 0.56 * lg,
            .A = 0.23 / std::sqrt(Dgr) + 0.14,
            .m = 9.66 / Dgr + 1.34,
            .C = std::pow(10.0, 2.86 * lg - square(lg) - 3.53)};
}

double ackersWhite(const GrainInFlow& grain, std::string& remarks)
{
    const double d = grain.diameter;
    // The dimensionless grain size: about 25 for a grain of 1 mm with a relative density of 2.65.
    const double Dgr = d * std::pow(submergedGravity(grain), 0.33333) * std::pow(kViscosity, -0.666666);
    if (Dgr < 1.0)
        remarks += "Ackers/White formula not valid for this situation\n";
    const auto [n, A, m, C] = ackersWhiteConstants(Dgr);

    const double V = grain.velocity();
    const double uStar = grain.shearVelocity();
    const double grainShearVelocity = V / (std::sqrt(32.0) * std::log10(10.0 * grain.depth / d));
    // The exponent n blends two shear velocities: 1 takes that of the whole bed, for fine grains,
    // and 0 that of the grains alone, for coarse ones.
    const double Fgr =
        std::pow(uStar, n) / std::sqrt(submergedGravity(grain) * d) * std::pow(grainShearVelocity, 1.0 - n);
    // Below the threshold A nothing moves, and the power further down would have a negative base.
    if (Fgr < A)
        return 0.0;
    return C * std::pow(Fgr / A - 1.0, m) * 1e6 * grain.density * d * std::pow(V / uStar, n) / grain.depth;
}

double shenHung(const GrainInFlow& grain, std::string&)
{
    constexpr double kFeetPerMetre = 3.28;
    const double Y = std::pow(kFeetPerMetre * grain.velocity() * std::pow(grain.slope(), 0.57) /
                                  std::pow(kFeetPerMetre * grain.fallVelocity, 0.32),
                              0.0075);
    // Y lies close to 1 and the large terms nearly cancel: at Y = 1 they add up to 4.5. A
    // coefficient changed by 1 alters the result about tenfold, so no digit can be dropped.
    return std::pow(10.0, -107404.5 + 324214.7 * Y - 326309.6 * square(Y) + 109503.9 * cube(Y));
}

double yang(const GrainInFlow& grain, std::string&)
{
    constexpr double kRoughBed = 70.0;
    const double w = grain.fallVelocity;
    const double reynolds = grain.shearVelocity() * grain.diameter / kViscosity;
    const double Vcr = w * (reynolds < kRoughBed ? 2.5 / (std::log10(reynolds) - 0.06) + 0.66 : 2.5);
    // Also keeps the logarithm of the excess velocity, below, from getting 0 or less.
    if (grain.velocity() <= Vcr)
        return 0.0;

    const double lgFall = std::log10(w * grain.diameter / kViscosity);
    const double lgShear = std::log10(grain.shearVelocity() / w);
    const double lgPower = std::log10((grain.velocity() - Vcr) * grain.slope() / w);
    return std::pow(10.0, 5.435 - 0.285 * lgFall - 0.457 * lgShear +
                              (1.799 - 0.409 * lgFall - 0.314 * lgShear) * lgPower);
}

constexpr std::array<TransportFormula, 6> kFormulas{{
    {'E', "Using Engelund-Hansen's total load formula\n", Transport::Load, false, engelundHansen},
    {'M', "Using Mayer-Peter-Mueller's bedload formula\n", Transport::Load, true, meyerPeterMueller},
    {'I', "Using Einstein's beload formula\n", Transport::BedCellLoad, true, einsteinBrown},
    {'A', "Using Ackers and White's formula\n", Transport::PartsPerMillion, true, ackersWhite},
    {'S', "Using Shen and Hung's formula\n", Transport::PartsPerMillion, true, shenHung},
    {'Y', "Using Yang's streampower formula\n", Transport::PartsPerMillion, true, yang},
}};

} // namespace

double GrainInFlow::shearVelocity() const
{
    return shearVelocityOf(shear);
}

double GrainInFlow::slope() const
{
    // Uniform flow, where shear is water density times gravity, depth and slope: 10 N/m2 at a
    // depth of 1 m gives about 0.001.
    return shear / (kWaterDensity * kGravity * depth);
}

double GrainInFlow::velocity() const
{
    return manning * std::pow(depth, 0.66666) * std::sqrt(slope());
}

double GrainInFlow::shields() const
{
    return shear / (submergedGravity(*this) * kWaterDensity * diameter);
}

const TransportFormula* findTransportFormula(char letter)
{
    // The pointer leads into the constant table, so it stays valid for the whole run. A letter
    // without a row gives null, which the caller has to test.
    const auto found = std::ranges::find(kFormulas, letter, &TransportFormula::letter);
    return found == kFormulas.end() ? nullptr : &*found;
}

} // namespace juvor
