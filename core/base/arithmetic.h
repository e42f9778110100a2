#pragma once

#include <string_view>

/// Floating-point faults. The processor notes an invalid operation, a division by zero or an overflow in
/// flags of the thread, and a computation looks at them after each of its steps, before anything is written.
/// Underflow is no fault: a concentration may fade to nothing.
namespace juvor {

/// Forgets earlier faults of this thread; called where a computation begins.
void clearArithmeticFaults();

/// This thread's faults since they were last taken, as floating-point exception flags.
int takeArithmeticFaults();

/// Ends the program (Exit::Arithmetic) if there was a fault since the last look.
/// `step` completes "division by zero in ..."; an equation number of 0 is left out.
void checkArithmetic(std::string_view step, int equation = 0);

} // namespace juvor
