/*
 * Turns the calling thread's floating-point flags into a FatalError that names the step, clearing
 * raised flags as it reads them so that a fault is reported once.
 */
#include "core/base/arithmetic.h"

#include "core/base/fatal_error.h"
#include "core/base/format.h"

#include <cfenv>

namespace juvor {
namespace {

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

/// An infinite value soon breeds invalid operations, so those are named last.
std::string_view nameOf(int faults)
{
    if (faults & FE_DIVBYZERO)
        return "division by zero";
    return faults & FE_OVERFLOW ? "overflow" : "invalid operation";
}

} // namespace

void clearArithmeticFaults()
{
    std::feclearexcept(kFaults);
}

int takeArithmeticFaults()
{
    // Testing leaves the flags raised; without the clearing below, the next step would be blamed
    // for this fault.
    const int faults = std::fetestexcept(kFaults);
    if (faults != 0)
        clearArithmeticFaults();
    return faults;
}

void checkArithmetic(std::string_view step, int equation)
{
    const int faults = takeArithmeticFaults();
    if (faults == 0)
        return;
    std::string text = format("Floating-point fault: %s in %s", nameOf(faults), step);
    if (equation != 0)
        text += format(", equation %d", equation);
    // The line end is for the log; FatalError trims it from its message.
    fail(Exit::Arithmetic, text + "\n");
}

} // namespace juvor
