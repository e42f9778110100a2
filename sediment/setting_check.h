#pragma once

#include "core/model/outcome.h"
#include "core/model/settings.h"

namespace juvor {

/// Fails, with a line in the log and the monitor, if no sediment can be computed with these settings.
Outcome checkSedimentSettings(const Settings& settings);

/// letOthersIn, and then the check again, since the dialogs accept such values too.
Outcome pauseForOthers(const Settings& settings);

} // namespace juvor
