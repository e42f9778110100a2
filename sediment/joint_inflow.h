#pragma once

#include "core/model/model.h"

/// Water that enters through a joint flows into the last cells before it, with the concentration of data set
/// G 12, or clear if there is none.
namespace juvor {

/// The joint at which cross-section i ends a block; 0 if there is none.
inline int jointAt(const Settings& settings, int i)
{
    for (int joint = 1; joint <= settings.MBNo; ++joint)
        if (settings.MBSkjot[joint] == i)
            return joint;
    return 0;
}

/// The water that enters a cell through a joint, m3/s.
double jointInflow(const Model& model, Cell cell);

/// The sediment of a size that it brings, m3/s.
double jointLoad(const Model& model, int size, Cell cell);

} // namespace juvor
