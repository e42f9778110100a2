#pragma once

#include "platform/picture.h"
#include "platform/window.h"

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace juvor {

/// Waits until the condition holds. If it never does, the test program is aborted with `what` as the reason:
/// threads are still waiting then, so that returning would only hang.
void waitUntil(const std::function<bool()>& condition, const std::string& what);

/// A user in front of the application without a screen that runs for as long as the test program. Windows,
/// dialogs and message boxes are addressed by their titles; each action first waits for its window to appear.
/// Declare it before whatever opens windows.
class Desktop {
public:
    Desktop() = default;
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool isOpen(const std::string& title);
    void waitFor(const std::string& title);
    /// Presses the close button and waits until the window has gone.
    void close(const std::string& title);
    /// Dismisses every dialog and closes every window, so that their threads end.
    void closeAll();

    // Windows. An action only queues its message.

    /// The ids of all commands of the menu, in its order.
    std::vector<int> commands(const std::string& title);
    void choose(const std::string& title, int command);
    void key(const std::string& title, platform::KeyPress press);
    void drag(const std::string& title, platform::Point from, platform::Point to);
    void click(const std::string& title, platform::Point position) { drag(title, position, position); }
    /// Waits until the window has handled all messages so far, and those that it posted itself in answer.
    void settle(const std::string& title);

    /// What the window shows once it has settled.
    platform::Picture picture(const std::string& title);
    platform::Picture movable(const std::string& title);
    platform::Point movableOffset(const std::string& title);

    // Dialogs and message boxes.

    std::string text(const std::string& title, int item);
    bool checked(const std::string& title, int item);
    void type(const std::string& title, int item, const std::string& text);
    /// Clicks a push button, a check box or a radio button.
    void press(const std::string& title, int item);
    void pressReturn(const std::string& title);
    void pressEscape(const std::string& title);
    /// The labels of a dialog that are cut, or that run into another item.
    std::vector<std::string> spoiltLabels(const std::string& title);

    /// Presses OK in a message box and gives its text.
    std::string acknowledge(const std::string& title);
};

} // namespace juvor
