#pragma once

#include "core/model/model.h"

#include <optional>
#include <string_view>

/// The steps that the quasi-steady and the time-dependent run have in common.
namespace juvor {

/// m3
double waterVolume(const Model& model);

/// The volume of BedMove, m3.
double depositVolume(const Model& model);

/// Clears the time and the bed changes, and the grading if F 30 asks for that, and opens the run's part of
/// the log. Ends the program if there are both added blocks and outblocked cells.
void beginBedChange(Model& model, std::string_view runName);

/// What the present deposition does to the bed in the given time, m: by size in bedlevchange, and summed in
/// BedMove. The bed of a blocked column stays.
void computeBedChanges(Model& model, double seconds);

/// What F 8 lets a quasi-steady step move a column's bed, m: MaxBedChange times half its water depth.
double allowedBedMove(const Model& model, int i, int j);

struct Step {
    double seconds = 1e20;
    std::optional<Column> limitedBy;
    bool movesBed = false; ///< else the step has no length
};

/// The time in which the first column has moved by MaxBedChange times half its depth, BedMove being the
/// change in `secondsOfBedMove`. A column whose bed stays sets none.
Step longestStep(const Model& model, double secondsOfBedMove);

/// Makes BedMove the change that the next bed update applies.
void handOverBedMove(Model& model);

/// Says that the computation has finished, and logs the columns whose bed has moved.
void listBedMoves(const Model& model, bool withDepths);

/// Writes "conres" and logs the volume of the bed change.
void endBedChange(Model& model);

} // namespace juvor
