/*
 * Opens and closes the log for each text it appends, and turns a failure into a FatalError.
 */
#include "core/base/log.h"

#include "core/base/output_file.h"

#include <cstdio>

namespace juvor {
namespace {

constexpr const char* kLogName = "boogie";
constexpr std::string_view kCannotWrite = "cannot open file 'boogie' ";

} // namespace

void restartLog()
{
    if (!restartFile(kLogName))
        throw FatalError(Exit::FileOrMemory, kCannotWrite);
}

void appendToLog(std::string_view text, Exit onFailure)
{
    // The error is thrown directly, because fail would append to this same log and end up here
    // again.
    if (!text.empty() && !appendToFile(kLogName, text))
        throw FatalError(onFailure, kCannotWrite);
}

void warnInLogAndOnConsole(std::string_view text)
{
    appendToLog(text);
    // A view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "juvor: %.*s", static_cast<int>(text.size()), text.data());
}

} // namespace juvor
