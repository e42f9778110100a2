#pragma once

namespace juvor {

/// The start sequence and the run string in the current directory, without windows and without questions.
/// A failed computation is a FatalError here.
void runBatch();

} // namespace juvor
