/*
 * Prints each changed status on standard output, comparing it with the last one printed to choose
 * between a line of text and a line of residuals.
 */
#include "ui/terminal_monitor.h"

#include "core/base/format.h"

#include <cstdio>
#include <span>

#include <unistd.h>

namespace juvor {
namespace {

/// Back to the left margin; a line that is too long is cut off, not wrapped; the rest of the old one is
/// erased.
constexpr const char* kOverwriteLine = "\r\033[?7l%s\033[K\033[?7h";

std::string lineFor(const Status& status, bool withResiduals)
{
    if (!withResiduals)
        return format("%s: %s", trimmed(status.mc_program), trimmed(status.mc_message));
    std::string line = format("%s |", trimmed(status.mc_message));
    // Element 0 is left out, so the printed residuals begin with element 1.
    for (const double residual : std::span(status.MaxResidual).subspan(1))
        appendFormat(line, " %.1e", residual);
    return line;
}

} // namespace

TerminalMonitor::TerminalMonitor() : onTerminal_(isatty(STDOUT_FILENO) == 1), last_(currentStatus())
{
    setMonitor([this](const Status& status) { print(status); });
}

TerminalMonitor::~TerminalMonitor()
{
    setMonitor({});
    // The updated line has no line end yet; without this one, later output would continue on it.
    if (onTerminal_)
        std::putchar('\n');
}

void TerminalMonitor::print(const Status& status)
{
    const bool withResiduals = status.MaxResidual != last_.MaxResidual;
    if (!withResiduals && status.mc_program == last_.mc_program && status.mc_message == last_.mc_message)
        return;
    const std::string line = lineFor(status, withResiduals);
    if (!onTerminal_) {
        std::puts(line.c_str());
    } else {
        // Text after residuals starts a new line, which keeps the last iteration visible.
        // Residuals after residuals overwrite the old ones.
        if (lastHadResiduals_ && !withResiduals)
            std::putchar('\n');
        std::printf(kOverwriteLine, line.c_str());
    }
    // A line without a line end could otherwise stay in the buffer unseen.
    std::fflush(stdout);
    last_ = status;
    lastHadResiduals_ = withResiduals;
}

} // namespace juvor
