#pragma once

#include "core/base/fair_lock.h"
#include "core/model/model.h"
#include "ui/busy_flags.h"
#include "ui/graphics/graphics_memory.h"
#include "ui/threads.h"

#include <mutex>

namespace juvor {

/// What all windows and workers share.
struct Workspace {
    Model model;
    GraphicsMemory graphics;
    /// Held for every look at these two, but never while a dialog or a message box is open.
    FairLock lock;
    BusyFlags flags;
    /// Last, so that they have ended before the rest goes.
    Threads threads;

    /// The result of use(model), called under the lock.
    template <typename Use>
    auto withModel(Use&& use)
    {
        const std::scoped_lock held(lock);
        return use(model);
    }
};

} // namespace juvor
