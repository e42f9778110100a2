#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

// Every widget belongs to one thread, the screen's. The rest of this layer reaches it through these two
// functions.

namespace juvor::platform {

/// Runs the task on the screen's thread, after all those posted before it. Never waits.
void postToScreen(std::function<void()> task);

/// Posts the task and waits for its result. Not for the screen's thread itself.
template <typename Task>
auto callOnScreen(Task task)
{
    const auto call = std::make_shared<std::packaged_task<std::invoke_result_t<Task>()>>(std::move(task));
    auto result = call->get_future();
    postToScreen([call] { (*call)(); });
    return result.get();
}

} // namespace juvor::platform
