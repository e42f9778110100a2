#pragma once

#include "core/model/model.h"

#include <array>
#include <cstdint>
#include <string>

namespace juvor {

/// The files to which each time step of a surface that moves in time adds a block.
inline constexpr const char* kSurfaceLogName = "surflog";
inline constexpr const char* kForceLogName = "forcelog";

/// Logs the assembled equation of the G 14 cells that ask for it; `f` is its field.
void logDebugDumps(const Model& model, const Field3& f);

/// Logs the specific energy of the G 9 cross-section, if there is one: its mean head above the bed, m.
void logSpecificEnergy(const Model& model);

/// Writes the pressure force on the sides of each outblocked box to "forcelog".
void logForces(const Model& model);

/// Adds the block of a time step to a file that starts anew with time step 1; false if that failed.
[[nodiscard]] bool recordTimeStep(const std::string& name, long Iter, std::string_view text);

/// How far "surflog" and "forcelog" reach before a time step, so that the blocks of a step that is taken back
/// can be taken out of them again.
class TimeStepRecordsMark {
public:
    /// Before time step `Iter`; step 1 starts the files anew.
    explicit TimeStepRecordsMark(long Iter);

    /// Cuts each file back to its mark; logs a file that cannot be cut.
    void cutBack() const;

private:
    static constexpr std::array<const char*, 2> kNames = {kSurfaceLogName, kForceLogName};

    std::array<std::uintmax_t, kNames.size()> sizes_{}; ///< bytes
};

} // namespace juvor
