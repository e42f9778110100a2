#include "core/base/fatal_error.h"
#include "platform/application.h"
#include "ui/batch.h"
#include "ui/windowed.h"

#include <csignal>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: juvor [--batch]\n"
                               "Works on the files \"control\" and \"koordina\" in the current directory.\n"
                               "  --batch  execute the run string without windows, then end\n";

} // namespace

int main(int argc, char* argv[])
{
    using namespace juvor;

    const bool batch = argc == 2 && std::string_view(argv[1]) == "--batch";
    if (argc > 1 && !batch) {
        std::fputs(kUsage, stderr);
        return static_cast<int>(Exit::Usage);
    }
    // A file that reaches its size limit is then a write error like a full disk, not a kill.
    std::signal(SIGXFSZ, SIG_IGN);

    const bool windowed = !batch && platform::displayIsSet();
    if (!batch && !windowed)
        std::fputs("juvor: no display is set; running as with --batch\n", stderr);
    endProcessOnError(windowed ? runWindowed : runBatch);
    return static_cast<int>(Exit::Success);
}
