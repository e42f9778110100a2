#include "ui/windowed.h"

#include "core/base/fatal_error.h"
#include "platform/application.h"
#include "ui/first_start.h"
#include "ui/main_window.h"
#include "ui/monitor.h"
#include "ui/workers.h"

namespace juvor {
namespace {

[[noreturn]] void reportUnreachableDisplay()
{
    endProcess(
        FatalError(Exit::Refused, "the display cannot be reached; \"juvor --batch\" runs without one"));
}

[[noreturn]] void runUntilClosed()
{
    Workspace workspace;
    // Inside the workspace's life: unwinding past it would wait for every computation and window.
    endProcessOnError([&] { runWindows(workspace); });

    // Files are written under the lock, so whoever has it can end the process without leaving half of one.
    const std::scoped_lock held(workspace.lock);
    endProcess(Exit::Success);
}

} // namespace

void runWindows(Workspace& workspace)
{
    const Monitor monitor;
    provideInputFiles(workspace.model);
    workspace.threads.start([&workspace] { InitialThread(workspace); });
    runMainWindow(workspace);
}

void runWindowed()
{
    platform::runApplication(runUntilClosed, reportUnreachableDisplay);
}

} // namespace juvor
