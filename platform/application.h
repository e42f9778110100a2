#pragma once

#include <functional>

namespace juvor::platform {

/// Whether the environment names a display at all.
bool displayIsSet();

/// Makes the calling thread, which must be the first of the process, the one that owns the screen, runs
/// `body` on a thread of its own and returns when that has returned. Windows, dialogs and message boxes exist
/// only meanwhile; any other thread may use them. If the display cannot be reached, `unreachable` is called
/// instead, and must end the process.
void runApplication(const std::function<void()>& body, void (*unreachable)());

} // namespace juvor::platform
