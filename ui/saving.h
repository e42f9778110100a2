#pragma once

#include "core/base/output_file.h"
#include "platform/window.h"
#include "ui/workspace.h"

#include <functional>
#include <optional>

/// The writers of the File menu. A file that cannot be written ends nothing: the user learns which and why,
/// and the model and the windows stay as they were.
namespace juvor {

/// Does the writing under the lock; gives back the file that could not be written, if any. Other fatal
/// errors are the workspace's, as in perform.
std::optional<WriteError> attemptSave(Workspace& workspace, const std::function<void(Model&)>& write);

/// Says so in a message box that the owner holds (none from a worker), in the monitor and in the log.
void reportUnwritten(const WriteError& error, const platform::Window* owner);

} // namespace juvor
