#pragma once

#include "core/results/verify_file.h"
#include "ui/graphics/profile_scales.h"

#include <span>

namespace juvor {

struct Workspace;

/// What is shown of the horizontal velocity.
enum class Projection { Speed, X, Y, AlongPositions };

/// What the user has chosen in the verification window.
struct VerifyChoices {
    WidthDivisors divisors;
    Projection IndexVerifyProfiles = Projection::Speed;
};

/// The measured values as crosses on the computed profiles of velocity or concentration, side by side at the
/// distances of their positions.
Picture verifyPicture(const Model& model, const View& view, std::span<const MeasuredProfile> profiles,
                      const VerifyChoices& choices);

/// Reads "verify" for the window that opens next. If that fails, it tells the user and returns false.
bool loadMeasuredProfiles(Workspace& workspace, const platform::Window* owner);

void VerifyProfileThread(Workspace& workspace);

} // namespace juvor
