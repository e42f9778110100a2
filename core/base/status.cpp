/*
 * Keeps one process-wide status and one receiver behind a single mutex. Setters store without
 * notifying; show calls the receiver with the lock still held, so the receiver must not call back
 * into these functions, which would lock the mutex again.
 */
#include "core/base/status.h"

#include <mutex>

namespace juvor {
namespace {

constexpr std::size_t kLongestText = 71;

std::mutex mutex;
Status status;
std::function<void(const Status&)> receiver;

} // namespace

void setProgram(std::string_view text)
{
    const std::scoped_lock lock(mutex);
    status.mc_program = text.substr(0, kLongestText);
}

void setMessage(std::string_view text)
{
    const std::scoped_lock lock(mutex);
    status.mc_message = text.substr(0, kLongestText);
}

void setResiduals(const std::array<double, 7>& MaxResidual)
{
    const std::scoped_lock lock(mutex);
    status.MaxResidual = MaxResidual;
}

Status currentStatus()
{
    const std::scoped_lock lock(mutex);
    return status;
}

void show()
{
    const std::scoped_lock lock(mutex);
    if (receiver)
        receiver(status);
}

void showMessage(std::string_view text)
{
    // The lock is released between the two calls, so show may deliver a later text from another
    // thread.
    setMessage(text);
    show();
}

void setMonitor(std::function<void(const Status&)> monitor)
{
    const std::scoped_lock lock(mutex);
    receiver = std::move(monitor);
}

} // namespace juvor
