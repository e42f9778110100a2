/*
 * Passes messages and timer ticks to the window's thread. New messages and timers wake next, which
 * otherwise sleeps until the earliest timer is due, and the call it returns runs after the mutex
 * is released.
 */
#include "platform/message_queue.h"

#include "platform/window.h"

#include <algorithm>

namespace juvor::platform {

void MessageQueue::push(Message message)
{
    const std::scoped_lock lock(mutex_);
    messages_.push_back(std::move(message));
    changed_.notify_one();
}

void MessageQueue::startTimer(int id, std::chrono::milliseconds period)
{
    const std::scoped_lock lock(mutex_);
    timers_[id] = {period, Clock::now() + period};
    changed_.notify_one();
}

void MessageQueue::stopTimer(int id)
{
    const std::scoped_lock lock(mutex_);
    timers_.erase(id);
}

MessageQueue::Message MessageQueue::next()
{
    std::unique_lock lock(mutex_);
    while (messages_.empty()) {
        if (timers_.empty()) {
            changed_.wait(lock);
            continue;
        }
        auto& [id, timer] =
            *std::ranges::min_element(timers_, {}, [](auto& entry) { return entry.second.due; });
        const Clock::time_point due = timer.due;
        if (Clock::now() >= due) {
            // Counted from now, so missed ticks are not made up: with a period of 100 ms, a tick
            // 350 ms late comes once.
            timer.due = Clock::now() + timer.period;
            return [tick = id](WindowProcedure& procedure) { procedure.onTimer(tick); };
        }
        changed_.wait_until(lock, due);
    }
    Message message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

} // namespace juvor::platform
