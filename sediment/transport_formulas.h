#pragma once

#include <string>
#include <string_view>

/// The published transport formulas. Exponents such as 0.66666 are meant as they stand, not as thirds.
namespace juvor {

/// One grain size in a uniform flow.
struct GrainInFlow {
    double diameter = 0.0;      ///< m
    double fallVelocity = 0.0;  ///< m/s
    double density = 0.0;       ///< relative to water
    double shear = 0.0;         ///< on the bed, N/m2; positive
    double criticalShear = 0.0; ///< N/m2
    double depth = 0.0;         ///< m
    double manning = 0.0;       ///< Manning-Strickler coefficient

    double shearVelocity() const;
    double slope() const;
    double velocity() const; ///< the mean over the depth, m/s
    double shields() const;
};

/// What a formula yields.
enum class Transport {
    Load,           ///< kg/(m s), carried over the whole depth
    BedCellLoad,    ///< kg/(m s), carried in the bed cell
    PartsPerMillion ///< by weight
};

struct TransportFormula {
    char letter;
    std::string_view announcement; ///< for the log
    Transport unit;
    bool hasThreshold; ///< nothing moves up to the critical shear stress

    /// Appends any doubt about the result to `remarks`.
    double (*transport)(const GrainInFlow&, std::string& remarks);
};

/// The formula of an F 10 letter. Van Rijn's gives a concentration instead and is not among them.
const TransportFormula* findTransportFormula(char letter);

} // namespace juvor
