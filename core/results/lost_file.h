#pragma once

#include "core/model/model.h"

#include <functional>

namespace juvor {

/// Writes a file that the computation can go on without. If it cannot be written, the monitor says why and
/// the model keeps the failure in lostFile, for whoever ends the computation to report; false then.
bool writeOrGoOn(Model& model, const std::function<void()>& write);

} // namespace juvor
