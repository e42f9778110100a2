#pragma once

#include "core/model/model.h"

/// The fractions of the sizes in the bed surface, bedgrain.
namespace juvor {

/// A start grading around the largest grain that the shear of each column can move.
/// It expects the sizes numbered from the coarsest, and logs what comes out wrong otherwise.
void gradeBedByShear(Model& model);

/// Moves the grading towards one that passes on what each size brings; part of a quasi-steady pass.
/// `meanDefect` is that of the pass's mass balance, `weight` the share of the new grading.
void sortBed(Model& model, double meanDefect, double weight);

/// Marks the columns whose bed is not full as the first run in time begins; later runs go on with what has
/// settled since.
void startSettledRecord(Model& model);

/// Keeps each size's erosion in a step, bedlevchange, to what has settled of it on a column that was not full
/// at the start; BedMove follows.
void limitErosionToWhatSettled(Model& model);

/// What the smoothing of F 28 may take from each column in a step, m: from one that was not full at the start
/// what it holds, the step's change and what had settled before; from the others any amount.
Field2 mostGivenInSmoothing(const Model& model);

/// Takes what the smoothing gave away from a column that was not full at the start out of its sizes, in
/// proportion to what it holds of each, so that bedlevchange keeps to what lies on it.
void takeSmoothedDepositFromSizes(Model& model);

/// Adds the step's bedlevchange to what has settled.
void recordSettled(Model& model);

/// Mixes the bed change of a time step, bedlevchange by size, into the surface layer of the bed. A bed that
/// was full at the start stays full; one that was not holds what has settled on it.
void mixIntoActiveLayer(Model& model);

} // namespace juvor
