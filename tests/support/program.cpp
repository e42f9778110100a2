/*
 * Runs the built program through the shell as a user would, and finds files of the source tree.
 * Both output streams go to files in the current directory and are read back, so a test should
 * stand in a scratch folder first.
 */
#include "tests/support/program.h"

#include "core/base/format.h"
#include "tests/support/scratch_folder.h"

#include <cstdlib>

#include <sys/wait.h>

namespace juvor {

ProgramRun runProgram(std::string_view arguments, std::string_view prefix)
{
    constexpr int kSignalOffset = 128;
    const std::string command =
        format("unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; %s '%s' %s >run.out 2>run.err", prefix,
               JUVOR_PROGRAM, arguments);
    // The shell may be replaced by the program, and then a signal ends what is waited for here: an
    // abort, signal 6, gives 128 + 6 = 134.
    const int ending = std::system(command.c_str());
    return {WIFEXITED(ending) ? WEXITSTATUS(ending) : kSignalOffset + WTERMSIG(ending), fileText("run.out"),
            fileText("run.err")};
}

std::filesystem::path programPath()
{
    return JUVOR_PROGRAM;
}

std::filesystem::path sourcePath(const std::filesystem::path& relative)
{
    return JUVOR_SOURCE_DIR / relative;
}

void copyInputs(const std::filesystem::path& relative)
{
    using options = std::filesystem::copy_options;
    // Files of the same name are replaced, others in the current directory stay.
    std::filesystem::copy(sourcePath(relative), ".", options::recursive | options::overwrite_existing);
}

} // namespace juvor
