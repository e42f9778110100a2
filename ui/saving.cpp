/*
 * Lets a failed write come back as a value: attemptSave catches it under the lock, and
 * reportUnwritten tells the user once the lock is free.
 */
#include "ui/saving.h"

#include "core/base/log.h"
#include "core/base/status.h"
#include "platform/message_box.h"

namespace juvor {

std::optional<WriteError> attemptSave(Workspace& workspace, const std::function<void(Model&)>& write)
{
    std::optional<WriteError> unwritten;
    workspace.perform([&](Model& model) {
        try {
            write(model);
        } catch (const WriteError& error) {
            // Caught here, the error does not reach Workspace::attempt, which would throw it on or
            // reduce it to a message in the monitor.
            unwritten = error;
        }
    });
    return unwritten;
}

void reportUnwritten(const WriteError& error, const platform::Window* owner)
{
    // The monitor and the log come first, since the box may wait for the user.
    showMessage(format("cannot write '%s': %s", error.file(), error.reason()));
    try {
        logText("Error, cannot write file '%s': %s\n", error.file(), error.reason());
    } catch (const FatalError&) {
        // A full disk may refuse the log as well; the box still tells.
    }
    platform::messageBox(owner,
                         format("The file '%s' could not be written:\n%s.\n\n"
                                "The model is as it was, and the program goes on.",
                                error.file(), error.reason()),
                         "Error message", platform::Icon::Error);
}

} // namespace juvor
