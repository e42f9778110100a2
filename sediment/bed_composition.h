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

/// Adds the step's bedlevchange to what has settled.
void recordSettled(Model& model);

/// Mixes the bed change of a time step, bedlevchange by size, into the surface layer of the bed. A bed that
/// was full at the start stays full; one that was not holds what has settled on it.
void mixIntoActiveLayer(Model& model);

} // namespace juvor
