#pragma once

#include "ui/busy_flags.h"

#include <functional>
#include <future>
#include <list>
#include <mutex>

namespace juvor {

/// The threads of the workers and windows. A FatalError in one of them ends the process.
class Threads {
public:
    ~Threads() { waitForAll(); }

    /// May be called from any thread, these included.
    void start(std::function<void()> work);
    /// Starts work whose flag the caller has set, and clears the flag when the work has ended.
    void start(BusyFlag& flag, std::function<void()> work);

    void waitForAll();

private:
    std::mutex mutex_;
    std::list<std::future<void>> running_;
};

} // namespace juvor
