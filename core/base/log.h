#pragma once

#include "core/base/fatal_error.h"
#include "core/base/format.h"

#include <string_view>

/// The log "boogie" in the current directory. Every call reaches the file before it returns.
/// A log that cannot be written is a FatalError.
namespace juvor {

/// Empties the log, or creates it.
void restartLog();

void appendToLog(std::string_view text, Exit onFailure = Exit::FileOrMemory);

template <typename... Arguments>
void logText(std::string_view pattern, const Arguments&... arguments)
{
    appendToLog(format(pattern, arguments...));
}

} // namespace juvor
