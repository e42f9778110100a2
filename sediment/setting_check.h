#pragma once

#include "core/model/outcome.h"
#include "core/model/settings.h"

namespace juvor {

/// Fails, with a line in the log and the monitor, if no sediment can be computed with these settings.
/// The dialogs accept such values too, so a computation asks again whenever others have had their turn.
Outcome checkSedimentSettings(const Settings& settings);

} // namespace juvor
