#pragma once

#include <optional>
#include <string>

namespace juvor {

/// How a computation ended. Running out of iterations is no failure.
/// A failed one leaves the program running, but nothing may be built on its result.
struct [[nodiscard]] Outcome {
    std::optional<std::string> failure; ///< the reason, for the user

    bool failed() const { return failure.has_value(); }
};

} // namespace juvor
