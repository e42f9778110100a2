#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace juvor {

struct ProgramRun {
    int status = 0; ///< as the shell sees it; 128 + the number of a signal
    std::string output;
    std::string errors;
};

/// Runs the built program in the current directory, without a display.
/// `prefix` is shell text that goes before the command, such as variable assignments.
ProgramRun runProgram(std::string_view arguments = "--batch", std::string_view prefix = {});

std::filesystem::path programPath();

/// A path in the source tree.
std::filesystem::path sourcePath(const std::filesystem::path& relative);

/// Copies the files of a folder of the source tree into the current directory.
void copyInputs(const std::filesystem::path& relative);

} // namespace juvor
