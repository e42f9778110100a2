#include "flow/flow_inputs.h"

#include "core/base/log.h"
#include "core/base/scanner.h"

namespace juvor {

void readBedRoughness(const Grid& grid, Walls& walls)
{
    std::optional<Scanner> file = Scanner::open("bedrough");
    if (!file)
        return logText("Did not use file 'bedrough'\n");

    int count = 0;
    while (file->skipPast('B')) {
        int i = 0, j = 0;
        double ks = 0.0;
        if (!file->read(i, j) || !grid.cells().contains({i, j, 2}) || !file->read(ks))
            continue;
        if (ks <= 0.0)
            fail(Exit::Refused,
                 format("Error in 'bedrough', roughness must be positive for i=%d j=%d\n", i, j),
                 file->place());
        walls.Xks(i, j) = ks;
        ++count;
    }
    logText("Have read %d roughness points from file 'bedrough'\n", count);
}

void readInflowVelocities(const Grid& grid, bool FlagInitialized, Flow& flow)
{
    if (FlagInitialized && findInputFile("innflow"))
        return;
    std::optional<Scanner> file = Scanner::open("innflow");
    if (!file)
        return logText("File 'innflow' not used      \n");

    int count = 0;
    while (file->skipPast('E')) {
        int j = 0, k = 0;
        Vector3 velocity;
        if (file->read(j, k) && grid.cells().contains({2, j, k}) &&
            file->read(velocity.x, velocity.y, velocity.z)) {
            flow.setVelocity({1, j, k}, velocity);
            ++count;
        }
    }
    logText("Have read %d velocity data sets from file 'innflow'\n", count);
}

} // namespace juvor
