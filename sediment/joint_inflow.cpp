/*
 * Finds what a joint brings into the last cells before it, as water and as sediment.
 */
#include "sediment/joint_inflow.h"

#include <algorithm>

namespace juvor {

double jointInflow(const Model& model, Cell cell)
{
    const int joint = jointAt(model.settings, cell.i);
    // Negative MBFlow enters here; a positive one counts as zero.
    return joint == 0 ? 0.0 : std::max(-model.flow.MBFlow(joint, 0, cell.j, cell.k), 0.0) / kWaterDensity;
}

double jointLoad(const Model& model, int size, Cell cell)
{
    const int joint = jointAt(model.settings, cell.i);
    double concentration = 0.0;
    // Of several records for one joint, the last one holds.
    for (const SedSourceData& record : model.settings.SedSource)
        if (record.block == joint)
            concentration = record.conc[size];
    return concentration * jointInflow(model, cell);
}

} // namespace juvor
