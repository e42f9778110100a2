#pragma once

namespace juvor {

/// The start sequence and the run string in the current directory, without windows and without questions.
/// A failed computation is a FatalError here, and so is, at the end, a file that could not be written.
void runBatch();

} // namespace juvor
