#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace juvor {

/// Exit statuses. The shell sees a negative one plus 256.
enum class Exit : int {
    Success = 0,
    Refused = 1, ///< a data set out of range, inconsistent block links or boundaries
    TooManyRegridLevels = 2,
    ComputationFailed = 3, ///< divergence, lost continuity, or a computation that cannot start
    Arithmetic = 8,        ///< invalid operation, division by zero or overflow
    FlatCell = 24,
    Usage = 64,
    BadGrid = -1,      ///< also a faulty boundary record
    Unusable = -2,     ///< too many levels or start boxes, a degenerate face, no inflow turbulence
    FileOrMemory = -3, ///< also an error in the start water levels
    MissingInput = -4, ///< also bed samples that do not add up to one
    NoPorousBed = -6,
    WrongFile = -7, ///< a result of another grid, a missing porosity file
};

/// Ends the program. Caught in one place at the top of each thread, which calls endProcess.
class FatalError : public std::runtime_error {
public:
    /// `place` names the input at fault, as Scanner::place gives it.
    FatalError(Exit code, std::string_view text, std::string_view place = {});

    Exit code() const { return code_; }

private:
    Exit code_;
};

/// Writes the text to the log as it stands, then throws it as a FatalError.
[[noreturn]] void fail(Exit code, std::string_view text, std::string_view place = {});

/// Flushes the standard streams and ends the process at once, whatever other threads are doing.
[[noreturn]] void endProcess(Exit code);

/// Reports the error on standard error and ends the process with its code.
[[noreturn]] void endProcess(const FatalError& error);

/// The handler at the top of a thread: does the work, and ends the process if that throws.
template <typename Work>
void endProcessOnError(Work&& work) noexcept
{
    try {
        work();
    } catch (const FatalError& error) {
        endProcess(error);
    } catch (const std::bad_alloc&) {
        endProcess(FatalError(Exit::FileOrMemory, "Could not allocate enough memory"));
    }
}

} // namespace juvor
