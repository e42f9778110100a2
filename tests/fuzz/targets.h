#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

/// What the fuzzer tries and the tests replay: any text as one input file of an otherwise sound small case.
namespace juvor::fuzz {

struct Target {
    std::string_view file; ///< also the name of the target, and of its folder in corpus/
    void (*use)();         ///< reads the file, computes with it and writes results
};

std::span<const Target> targets();

/// A way of ending that no input may lead to.
struct Finding : std::logic_error {
    using std::logic_error::logic_error;
};

/// Runs the target in a scratch folder. Returns nothing if all went well,
/// else the exit status and the error as the user would see it: "1: Input error for G 3 ...".
/// An error without a text, and a number in a written file that is not finite, are Findings.
std::string tryInput(const Target& target, std::string_view input);

} // namespace juvor::fuzz
