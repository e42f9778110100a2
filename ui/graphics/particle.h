#pragma once

#include "core/model/model.h"

namespace juvor {

/// What the user has chosen for the particle; it outlives the animation window.
struct ParticleSettings {
    double ParFallVel = 0.0; ///< fall velocity in still water, m/s
    double speed = 1.0;      ///< factor on the time step
};

/// A particle that drifts with the velocity of the cell it is in.
class Particle {
public:
    /// Puts the particle into the middle of the top layer, at the plan position of a node.
    void release(const Grid& grid, Column node);

    /// Makes the present place the one to restart from, and suits the time step to the cell there.
    void startFromHere(const Model& model);

    /// One time step. At an end of a block, a bank or the bed the particle restarts.
    void advance(const Model& model, const ParticleSettings& settings);

    Vector3 position() const { return place_.position; }
    Cell cell() const { return place_.cell; }
    /// From the restart position to the present one, m.
    Vector3 travelled() const { return place_.position - placeorig_.position; }

private:
    struct Place {
        Vector3 position; ///< m
        Cell cell;        ///< never a ghost cell
    };

    Place place_;
    Place placeorig_;
    double dt_ = 0.0; ///< s
};

} // namespace juvor
