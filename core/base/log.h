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

/// Appends the text to the log and writes it to standard error too, so that a batch run cannot hide it.
void warnInLogAndOnConsole(std::string_view text);

template <typename... Arguments>
void logText(std::string_view pattern, const Arguments&... arguments)
{
    appendToLog(format(pattern, arguments...));
}

} // namespace juvor
