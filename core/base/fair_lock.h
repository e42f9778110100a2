#pragma once

#include <condition_variable>
#include <mutex>

namespace juvor {

/// A lock that serves threads in the order in which they asked; use it with std::scoped_lock.
/// It is not recursive, and a thread holds at most one.
class FairLock {
public:
    void lock();
    void unlock();

private:
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    unsigned long nextTicket_ = 0;
    unsigned long nowServing_ = 0;
};

/// Lets the threads that wait for this thread's FairLock have their turn, then takes it back; does nothing
/// if it holds none. A long computation calls this wherever the model is consistent, and must expect
/// changed settings and a changed grid afterwards.
void letOthersIn();

} // namespace juvor
