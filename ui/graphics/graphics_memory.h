#pragma once

#include "core/results/verify_file.h"
#include "ui/graphics/particle.h"
#include "ui/graphics/view.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace juvor {

/// The largest values that any colour map has met; they set the automatic classes.
struct RunningMaxima {
    double concentration = 0.0;
    double kinen = 0.0;     ///< m2/s2
    double depth = 0.0;     ///< m
    double bedChange = 0.0; ///< m
};

/// What the graphics windows share, or keep from one opening to the next. Guarded by the model's lock.
struct GraphicsMemory {
    std::map<std::string, std::chrono::seconds> timerPeriods; ///< by window title

    View mapView; ///< of both the map and the contour map
    RunningMaxima colourMapMaxima;
    ParticleSettings particle;
    Column editorHit;               ///< the node last clicked in the grid editor; (0, 0) before the first
    std::vector<Column> editedBeds; ///< nodes whose bed has moved since the last "Apply grid changes"
    double bedZoom = 1.0;
    std::vector<MeasuredProfile> measuredProfiles; ///< as read when their window opened
};

} // namespace juvor
