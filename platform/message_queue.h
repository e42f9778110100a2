#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace juvor::platform {

class WindowProcedure;

/// The messages and timers of one window. Any thread may fill it; the window's thread empties it.
class MessageQueue {
public:
    /// A message is the call that delivers it. The empty one says: quit.
    using Message = std::function<void(WindowProcedure&)>;

    void push(Message message);
    void pushQuit() { push({}); }

    void startTimer(int id, std::chrono::milliseconds period);
    void stopTimer(int id);

    /// Waits for the next message. A timer ticks only when nothing else is waiting.
    Message next();

private:
    using Clock = std::chrono::steady_clock;

    struct Timer {
        std::chrono::milliseconds period;
        Clock::time_point due;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Message> messages_;
    std::map<int, Timer> timers_;
};

} // namespace juvor::platform
