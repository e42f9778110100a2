#pragma once

#include "platform/window.h"

#include <QDialog>

#include <functional>

namespace juvor::platform {

/// Has the screen's thread make a dialog for the owner's frame and show it, and waits until it has ended;
/// gives its result. No second event loop runs meanwhile, so the dialogs of several windows may end in any
/// order.
int runModal(const Window* owner, const std::function<QDialog*(QWidget* parent)>& make);

} // namespace juvor::platform
