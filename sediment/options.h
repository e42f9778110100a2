#pragma once

#include "core/model/settings.h"

/// The numbered switches of the sediment computation, by name.
namespace juvor {

enum class StartGrading : int { Given = 0, Shields = 1, Zero = 2 };

/// How the bed grading follows the transport in the quasi-steady iteration.
enum class Sorting : int {
    None = 0,
    Direct = 1,         ///< it moves towards the grading that settles, or erodes, in its own proportions
    WithDeposition = 2, ///< the target fraction allows for the mean deposition
    WithErosion = 3,    ///< it allows for the mean erosion
    Relaxed = 4,        ///< it allows for neither, and the fractions are brought to a sum of one
    WithBoth = 5,
};

enum class BedGradient : int { Free = 0, Zero = 1, Extrapolated = 2 };

/// Data set F 30. A number without a name selects nothing.
struct BedOptions {
    StartGrading startGrading;
    Sorting sorting;
    BedGradient gradient;
    bool capsGrading; ///< the time-dependent run keeps the sum of the fractions from exceeding 1
    bool noErosion;
    bool underInflowValue;
    bool combinedRule; ///< takes the place of the gradient rule and the two limits
};

inline BedOptions bedOptionsOf(const Settings& settings)
{
    const auto& flags = settings.BedFlags;
    return {.startGrading = StartGrading(flags[0]),
            .sorting = Sorting(flags[1]),
            .gradient = BedGradient(flags[2]),
            .capsGrading = flags[2] >= 3,
            .noErosion = flags[3] >= 1,
            .underInflowValue = flags[4] >= 1,
            .combinedRule = flags[5] == 1};
}

/// What a run in time (F 37) keeps of F 30: the start grading, "No erosion" and the cap of the fractions. It
/// mixes each step's deposit into the bed instead of sorting it, and sets its bed cells from what arrives.
inline BedOptions bedOptionsInTime(const Settings& settings)
{
    BedOptions options = bedOptionsOf(settings);
    options.sorting = Sorting::None;
    options.gradient = BedGradient::Free;
    options.underInflowValue = false;
    options.combinedRule = false;
    return options;
}

/// The options that the present run follows.
inline BedOptions bedOptionsInForce(const Settings& settings)
{
    return settings.FlagTSC == 1 ? bedOptionsInTime(settings) : bedOptionsOf(settings);
}

inline bool isQuiet(const Settings& settings)
{
    return settings.debugging == 'E';
}

inline bool isVerbose(const Settings& settings)
{
    return settings.debugging == 'D';
}

} // namespace juvor
