#pragma once

#include "core/input/build_model.h"
#include "core/input/control_reader.h"
#include "flow/startup.h"
#include "tests/support/channel.h"

/// All of this works in the current directory. Inline, so that only the callers of `started` link to the
/// flow.
namespace juvor {

/// The model of the input files, with its start state and its geometry.
inline Model builtFromFiles()
{
    Model model;
    prescanGridSizes(model);
    buildModel(model);
    return model;
}

/// The same from the files that the channel writes.
inline Model built(const Channel& channel)
{
    channel.writeInputs();
    return builtFromFiles();
}

/// The model after the whole start sequence, ready for a flow computation.
inline Model started(const Channel& channel)
{
    Model model = built(channel);
    startup(model);
    return model;
}

} // namespace juvor
