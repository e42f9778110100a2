/*
 * Keeps the state of a dialog in a block shared between the Dialog object and the tasks it posts
 * to the screen's thread. Setters change the item states under a mutex, a DialogWidget is built
 * from them, and process reads the user's input back into them for the getters. A modeless dialog
 * is instead repainted from the states after changes.
 */
#include "platform/dialog.h"

#include "platform/qt/dialog_widget.h"
#include "platform/qt/modal.h"
#include "platform/screen_thread.h"

#include <QTimer>

#include <chrono>
#include <mutex>
#include <utility>

namespace juvor::platform {
namespace {

/// However often the texts of a modeless dialog change, it is repainted at most once in this time.
constexpr std::chrono::milliseconds kRefreshPeriod{40};

} // namespace

struct Dialog::Parts : std::enable_shared_from_this<Parts> {
    DialogTemplate layout;
    const Window* owner = nullptr;
    std::unique_ptr<DialogWidget> modeless; ///< for the screen's thread only

    int checkedButton = kDismissed;
    Check check; ///< for the screen's thread only

    std::mutex mutex; ///< guards the rest
    ItemStates states;
    // True from the moment the modeless widget took the states until the next change. Three quick
    // calls of setText therefore post one refresh, and changes before the dialog is shown post
    // none.
    bool isUpToDateOnScreen = false;

    ItemState state(int id)
    {
        const std::scoped_lock lock(mutex);
        return states.at(id);
    }

    // An id that the constructor did not enter makes at() throw.
    template <typename Change>
    void change(int id, Change apply)
    {
        const std::scoped_lock lock(mutex);
        apply(states.at(id));
        if (std::exchange(isUpToDateOnScreen, false))
            postToScreen([self = shared_from_this()] { self->refreshSoon(); });
    }

    ItemStates takeForModeless()
    {
        const std::scoped_lock lock(mutex);
        isUpToDateOnScreen = true;
        return states;
    }

    // The states are taken when the timer fires, so changes made during the wait are shown too.
    // With the widget as its context, the timer dies with it and never uses a deleted one.
    void refreshSoon()
    {
        if (modeless)
            QTimer::singleShot(kRefreshPeriod, modeless.get(),
                               [this] { modeless->present(takeForModeless()); });
    }
};

// Items with id 0 get no state, so they cannot be set or read later.
Dialog::Dialog(const DialogTemplate& layout, const Window* owner) : parts_(std::make_shared<Parts>())
{
    parts_->layout = layout;
    parts_->owner = owner;
    for (const DialogItem& item : layout.items)
        if (item.id != 0)
            parts_->states[item.id].text = parts_->states[item.id].given = item.text;
}

// The widget must be destroyed on the screen's thread. The task's own share keeps the parts alive
// until then.
Dialog::~Dialog()
{
    postToScreen([parts = parts_] { parts->modeless.reset(); });
}

void Dialog::setText(int id, std::string text)
{
    parts_->change(id, [&](ItemState& state) { state.text = state.given = std::move(text); });
}

// Posted because both values are used on the screen's thread without the mutex.
void Dialog::checkBefore(int button, Check check)
{
    postToScreen([parts = parts_, button, check = std::move(check)] {
        parts->checkedButton = button;
        parts->check = check;
    });
}

void Dialog::setChecked(int id, bool checked)
{
    parts_->change(id, [&](ItemState& state) { state.checked = checked; });
}

int Dialog::process()
{
    // A plain reference to the parts is enough, as runModal returns only after the dialog has
    // ended.
    return runModal(parts_->owner, [&parts = *parts_](QWidget* parent) {
        const std::scoped_lock lock(parts.mutex);
        auto* widget = new DialogWidget(parts.layout, parts.states, parent);
        QObject::connect(widget, &QDialog::finished, widget, [&parts, widget] {
            const std::scoped_lock reading(parts.mutex);
            widget->read(parts.states);
        });
        if (parts.check)
            widget->guard(parts.checkedButton, [&parts, widget] {
                {
                    // The lock ends with this block, before the check runs: a check that calls
                    // text() or checked() takes the same mutex and would deadlock.
                    const std::scoped_lock reading(parts.mutex);
                    widget->read(parts.states);
                }
                const std::optional<Refusal> refusal = parts.check();
                if (refusal)
                    widget->refuse(*refusal);
                return !refusal;
            });
        return widget;
    });
}

void Dialog::showModeless(std::function<void(int)> onButton)
{
    postToScreen([parts = parts_, handler = std::move(onButton)] {
        parts->modeless = std::make_unique<DialogWidget>(parts->layout, parts->takeForModeless(), nullptr);
        parts->modeless->makeModeless(handler);
        // Keeps the dialog from taking the focus from the window the user is working in.
        parts->modeless->setAttribute(Qt::WA_ShowWithoutActivating);
        parts->modeless->show();
    });
}

std::string Dialog::text(int id) const
{
    return parts_->state(id).text;
}

bool Dialog::checked(int id) const
{
    return parts_->state(id).checked;
}

bool Dialog::edited(int id) const
{
    return parts_->state(id).edited;
}

} // namespace juvor::platform
