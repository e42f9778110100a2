/*
 * Runs each piece of work through std::async and keeps its future, so that waitForAll can wait for
 * whatever is still running.
 */
#include "ui/threads.h"

#include "core/base/fatal_error.h"

#include <chrono>
#include <utility>

namespace juvor {

void Threads::start(std::function<void()> work)
{
    const std::scoped_lock lock(mutex_);
    // The zero wait only asks whether a thread has ended. Erasing the future of a running one
    // would block here, because a future from std::async waits in its destructor.
    running_.remove_if([](const std::future<void>& thread) {
        return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    running_.push_back(std::async(std::launch::async, [task = std::move(work)] { endProcessOnError(task); }));
}

void Threads::start(BusyFlag& flag, std::function<void()> work)
{
    start([&flag, task = std::move(work)] {
        task();
        flag = false;
    });
}

void Threads::waitForAll()
{
    // A thread may start another before it ends.
    for (;;) {
        std::unique_lock lock(mutex_);
        if (running_.empty())
            return;
        // Taken out of the list so that the waiting needs no mutex, which a running thread must
        // get to start another.
        const std::list<std::future<void>> ending = std::exchange(running_, {});
        lock.unlock();
        for (const std::future<void>& thread : ending)
            thread.wait();
    }
}

} // namespace juvor
