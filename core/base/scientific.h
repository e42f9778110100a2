#pragma once

namespace juvor {

/// Writes a finite number as printf's %e does, and returns the end of the text; `out` has room for
/// precision + 8 characters. Result files consist of little else, so this is several times faster than
/// std::to_chars for up to eight decimals.
char* writeScientific(char* out, double value, int precision);

} // namespace juvor
