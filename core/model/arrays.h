#pragma once

#include "core/base/fatal_error.h"
#include "core/model/model.h"

#include <string_view>

namespace juvor {

/// Creates, zero-filled, every array that the grid sizes and the settings ask for and that does not exist
/// yet. Existing arrays stay as they are, so it can be called again after the settings have changed. Ends the
/// program if the grid has too many levels or does not fit in memory.
void fvalloc(Model& model);

/// Whether this machine has room for what fvalloc would create.
bool fitsInMemory(Model& model);

/// Like fail, for the errors that give up the model: the log also notes that its arrays are released.
[[noreturn]] void fvfree(Exit code, std::string_view text, std::string_view place = {});

} // namespace juvor
