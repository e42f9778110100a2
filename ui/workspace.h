#pragma once

#include "core/base/fair_lock.h"
#include "core/model/model.h"
#include "core/model/outcome.h"
#include "ui/busy_flags.h"
#include "ui/graphics/graphics_memory.h"
#include "ui/threads.h"

#include <functional>
#include <mutex>

namespace juvor {

/// What all windows and workers share.
struct Workspace {
    Model model;
    GraphicsMemory graphics;
    bool gridEdited = false; ///< the editor has moved nodes, which the end of the process would lose
    /// Held for every look at these three, but never while a dialog or a message box is open.
    FairLock lock;
    /// Held for the whole of a computation, and taken before the lock. The run string tests no busy flag, and
    /// two computations that took turns at the model would overwrite each other's coefficients.
    std::mutex computation;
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

    /// withModel for work that can meet a fatal error. Once the grid has been edited, such an error only
    /// fails the work, so that the user can still save the grid.
    Outcome attempt(const std::function<Outcome(Model&)>& work);
    /// Attempts work that has no outcome of its own, and shows a failure in the monitor.
    void perform(const std::function<void(Model&)>& work);
};

} // namespace juvor
