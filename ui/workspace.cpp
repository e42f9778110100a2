/*
 * Runs work on the model under the lock and decides whether a fatal error is thrown on or becomes
 * a failed outcome.
 */
#include "ui/workspace.h"

#include "core/base/fatal_error.h"
#include "core/base/status.h"

namespace juvor {

Outcome Workspace::attempt(const std::function<Outcome(Model&)>& work)
{
    const std::scoped_lock held(lock);
    try {
        return work(model);
    } catch (const FatalError& error) {
        if (!gridEdited)
            throw;
        const std::string_view text = error.what();
        // Keeps the first line only; if there is no line end, find gives npos and substr the whole
        // text.
        return {std::string(text.substr(0, text.find('\n')))};
    }
}

void Workspace::perform(const std::function<void(Model&)>& work)
{
    const Outcome outcome = attempt([&](Model& locked) {
        work(locked);
        return Outcome{};
    });
    if (outcome.failed())
        showMessage(*outcome.failure);
}

} // namespace juvor
