/*
 * Carries a fatal error from the log through an exception to the end of the process, where its
 * code becomes the exit status.
 */
#include "core/base/fatal_error.h"

#include "core/base/format.h"
#include "core/base/log.h"

#include <cstdio>
#include <cstdlib>

namespace juvor {
namespace {

std::string report(std::string_view text, std::string_view place)
{
    return place.empty() ? std::string(trimmed(text)) : format("%s: %s", place, trimmed(text));
}

} // namespace

FatalError::FatalError(Exit code, std::string_view text, std::string_view place)
    : std::runtime_error(report(text, place)), code_(code)
{
}

void fail(Exit code, std::string_view text, std::string_view place)
{
    // The log gets the text without the place; if it cannot be written, the FatalError of
    // appendToLog is thrown instead of this one.
    appendToLog(text);
    throw FatalError(code, text, place);
}

void endProcess(Exit code)
{
    // std::_Exit need not flush the streams, so buffered output could be lost without this.
    std::fflush(nullptr);
    // std::exit would run destructors under the feet of the other threads.
    std::_Exit(static_cast<int>(code));
}

void endProcess(const FatalError& error)
{
    std::fflush(stdout);
    std::fprintf(stderr, "juvor: %s\n", error.what());
    endProcess(error.code());
}

} // namespace juvor
