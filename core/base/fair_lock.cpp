/*
 * Hands out numbered tickets and serves them in turn, while a thread-local pointer tells
 * letOthersIn which lock the thread holds.
 */
#include "core/base/fair_lock.h"

#include <cassert>

namespace juvor {
namespace {

thread_local FairLock* heldByThisThread = nullptr;

} // namespace

void FairLock::lock()
{
    assert(heldByThisThread == nullptr);
    std::unique_lock guard(mutex_);
    const unsigned long ticket = nextTicket_++;
    turnChanged_.wait(guard, [&] { return nowServing_ == ticket; });
    heldByThisThread = this;
}

void FairLock::unlock()
{
    heldByThisThread = nullptr;
    const std::scoped_lock guard(mutex_);
    ++nowServing_;
    // Each waiter waits for its own number, so waking just one could wake the wrong one.
    turnChanged_.notify_all();
}

void letOthersIn()
{
    if (FairLock* const held = heldByThisThread) {
        held->unlock();
        // The new ticket lies behind those already waiting: with 5 held and 6 and 7 queued, it is
        // 8.
        held->lock();
    }
}

} // namespace juvor
