/*
 * Plays the user for tests that run on a thread of their own while Qt has the first one. An action
 * looks its window up by title and touches it only inside a call on the screen's thread; with()
 * combines the waiting, the lookup and the type check. Input goes straight to the widget as events
 * or clicks. Pictures are read only after settle() has let the window's message queue run through
 * twice. A wait that lasts too long ends the whole test program.
 */
#include "tests/support/desktop.h"

#include "platform/application.h"
#include "platform/qt/frame_widget.h"
#include "platform/screen_thread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>

namespace juvor {

using namespace platform;
using namespace std::chrono_literals;

namespace {

// The limit for a single wait, not for a test. It is reached only when something hangs, so a
// generous value costs a passing test nothing.
constexpr auto kPatience = 120s;

// Has to run on the screen's thread, since it reads widgets. Hidden windows are passed over, so a
// closed dialog that still exists counts as gone. If two visible windows share a title, the first
// in Qt's list is taken.
QWidget* find(const std::string& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle().toStdString() == title)
            return widget;
    return nullptr;
}

/// Waits for the window, then acts on it on the screen's thread.
template <typename Widget = QWidget, typename Action>
auto with(const std::string& title, Action action)
{
    // Each poll is a call of its own, so the screen's thread is free between polls to open the
    // window.
    waitUntil([&] { return callOnScreen([&] { return find(title) != nullptr; }); }, "'" + title + "' opens");
    return callOnScreen([&] {
        // The window is looked up again, because it may have closed since the wait ended. A null
        // result therefore means either that or a widget of another class.
        auto* widget = dynamic_cast<Widget*>(find(title));
        if (!widget)
            throw std::logic_error("'" + title + "' has gone, or is another kind of window");
        return action(*widget);
    });
}

// The items carry their number as object name: item 5001 is the child named "5001". The search
// includes nested children, and a child of another class than Widget is not found.
template <typename Widget>
Widget& itemOf(QWidget& dialog, int id)
{
    auto* item = dialog.findChild<Widget*>(QString::number(id));
    if (!item)
        throw std::logic_error("no such item: " + std::to_string(id));
    return *item;
}

// Flattens the menu depth first: an entry with a submenu is replaced by the contents of that
// submenu, so only entries without one are listed.
QList<QAction*> commandsOf(const QWidget& menu)
{
    QList<QAction*> commands;
    for (QAction* action : menu.actions())
        commands += action->menu() ? commandsOf(*action->menu()) : QList{action};
    return commands;
}

// sendEvent delivers the event before it returns and needs no keyboard focus. Only the press is
// sent, no release.
void sendKey(QWidget& widget, int code, Qt::KeyboardModifiers held = {})
{
    QKeyEvent event(QEvent::KeyPress, code, held);
    QApplication::sendEvent(&widget, &event);
}

void sendButton(QWidget& page, QEvent::Type type, Point position)
{
    // Points count y upwards from the bottom row, Qt counts downwards from the top: in a page 200
    // high, y = 0 becomes 199.
    const QPointF local(position.x, page.height() - 1 - position.y);
    QMouseEvent event(type, local, page.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&page, &event);
}

/// The part of an item that shows something.
QRect inkOf(const QWidget& item)
{
    QRect ink = item.geometry();
    // A label is often wider than its text. Only the text counts, so that the empty rest of a
    // label may lie under its neighbour.
    if (qobject_cast<const QLabel*>(&item))
        ink.setWidth(item.fontMetrics().horizontalAdvance(item.property("text").toString()));
    return ink;
}

bool isSpoilt(const QWidget& dialog, const QWidget& item)
{
    // An item without a text property gives an empty string of width 0, so it can only fail by
    // lying outside the dialog.
    const bool cut = item.fontMetrics().horizontalAdvance(item.property("text").toString()) > item.width() ||
                     !dialog.rect().contains(item.geometry());
    return cut || std::ranges::any_of(dialog.findChildren<QWidget*>(), [&](const QWidget* other) {
               const QRect common = inkOf(item) & inkOf(*other);
               // An overlap has to exceed one pixel in both directions, so items that merely share
               // an edge pass. The item itself is left out, as it would cover itself.
               return other != &item && common.width() > 1 && common.height() > 1;
           });
}

} // namespace

// The condition is tested before the clock, so one that already holds returns at once, without a
// sleep.
void waitUntil(const std::function<bool()>& condition, const std::string& what)
{
    const auto limit = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) {
            std::cerr << "Waited in vain until " << what << std::endl;
            std::abort();
        }
        std::this_thread::sleep_for(1ms);
    }
}

Desktop::~Desktop()
{
    // The frames and dialogs that the test let go are gone before the next test looks for its own.
    callOnScreen([] {});
}

// Answers for this moment and does not wait, unlike the actions built on with().
bool Desktop::isOpen(const std::string& title)
{
    return callOnScreen([&] { return find(title) != nullptr; });
}

void Desktop::waitFor(const std::string& title)
{
    with(title, [](QWidget&) {});
}

void Desktop::close(const std::string& title)
{
    with(title, [](QWidget& window) { window.close(); });
    // The wait makes a following isOpen() or a new window of the same title independent of how
    // soon the old one disappears.
    waitUntil([&] { return !isOpen(title); }, "'" + title + "' closes");
}

void Desktop::closeAll()
{
    // One round asks every visible window to close and succeeds only if it met no frame. A round
    // that closes a frame is thus followed by another, which also catches windows that have opened
    // since.
    const auto closeRemaining = [] {
        bool anyFrame = false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            anyFrame |= dynamic_cast<FrameWidget*>(widget) != nullptr;
            widget->close();
        }
        return !anyFrame;
    };
    waitUntil([&] { return callOnScreen(closeRemaining); }, "all windows close");
}

std::vector<int> Desktop::commands(const std::string& title)
{
    return with<FrameWidget>(title, [](FrameWidget& frame) {
        std::vector<int> ids;
        for (const QAction* action : commandsOf(*frame.menuBar()))
            ids.push_back(action->data().toInt());
        return ids;
    });
}

void Desktop::choose(const std::string& title, int command)
{
    with<FrameWidget>(title, [command](FrameWidget& frame) {
        // Returning from the loop triggers only the first entry with this id. An unknown id
        // throws, so that a test cannot go on as if it had chosen something.
        for (QAction* action : commandsOf(*frame.menuBar()))
            if (action->data().toInt() == command)
                return action->trigger();
        throw std::logic_error("no such command: " + std::to_string(command));
    });
}

void Desktop::key(const std::string& title, KeyPress press)
{
    // Key::Other is represented by the End key. A key or modifier that is not in these tables
    // makes at() throw.
    const std::map<Key, int> codes = {{Key::Up, Qt::Key_Up},         {Key::Down, Qt::Key_Down},
                                      {Key::Left, Qt::Key_Left},     {Key::Right, Qt::Key_Right},
                                      {Key::PageUp, Qt::Key_PageUp}, {Key::PageDown, Qt::Key_PageDown},
                                      {Key::Home, Qt::Key_Home},     {Key::Other, Qt::Key_End}};
    const std::map<Modifier, Qt::KeyboardModifier> held = {{Modifier::None, Qt::NoModifier},
                                                           {Modifier::Ctrl, Qt::ControlModifier},
                                                           {Modifier::Alt, Qt::AltModifier}};
    with<FrameWidget>(title, [&](FrameWidget& frame) {
        sendKey(frame.page(), codes.at(press.key), held.at(press.modifier));
    });
}

void Desktop::drag(const std::string& title, Point from, Point to)
{
    with<FrameWidget>(title, [&](FrameWidget& frame) {
        // Press and release go out in one call on the screen's thread, with no mouse move between
        // them. Equal points make a click.
        sendButton(frame.page(), QEvent::MouseButtonPress, from);
        sendButton(frame.page(), QEvent::MouseButtonRelease, to);
    });
}

void Desktop::settle(const std::string& title)
{
    // The first marker comes behind the messages already queued. What the window posts while
    // handling those may land behind that marker, but it comes before the second one.
    for (int round = 0; round < 2; ++round) {
        // Atomic because the window's queue sets it while the test's thread reads it. The marker
        // refers to this local variable, so the wait must not return before the marker has run.
        std::atomic<bool> reached = false;
        with<FrameWidget>(title, [&](FrameWidget& frame) {
            frame.queue().push([&reached](WindowProcedure&) { reached = true; });
        });
        waitUntil([&] { return reached.load(); }, "'" + title + "' has handled its messages");
    }
}

Picture Desktop::picture(const std::string& title)
{
    settle(title);
    return with<FrameWidget>(title, [](FrameWidget& frame) { return frame.page().picture(); });
}

Picture Desktop::movable(const std::string& title)
{
    settle(title);
    return with<FrameWidget>(title, [](FrameWidget& frame) { return frame.page().movable(); });
}

Point Desktop::movableOffset(const std::string& title)
{
    settle(title);
    return with<FrameWidget>(title, [](FrameWidget& frame) { return frame.page().movableOffset(); });
}

std::string Desktop::text(const std::string& title, int item)
{
    return with(title, [item](QWidget& dialog) {
        // The property is read by name, so the same call serves labels, buttons and edit boxes.
        return itemOf<QWidget>(dialog, item).property("text").toString().toStdString();
    });
}

bool Desktop::checked(const std::string& title, int item)
{
    return with(title, [item](QWidget& dialog) { return itemOf<QAbstractButton>(dialog, item).isChecked(); });
}

void Desktop::type(const std::string& title, int item, const std::string& text)
{
    // Replaces the whole content of the box instead of adding to it.
    with(title,
         [&](QWidget& dialog) { itemOf<QLineEdit>(dialog, item).setText(QString::fromStdString(text)); });
}

void Desktop::press(const std::string& title, int item)
{
    with(title, [item](QWidget& dialog) { itemOf<QAbstractButton>(dialog, item).click(); });
}

void Desktop::pressReturn(const std::string& title)
{
    // The key goes to the dialog itself, not to the item that has the focus.
    with(title, [](QWidget& dialog) { sendKey(dialog, Qt::Key_Return); });
}

void Desktop::pressEscape(const std::string& title)
{
    with(title, [](QWidget& dialog) { sendKey(dialog, Qt::Key_Escape); });
}

std::vector<std::string> Desktop::spoiltLabels(const std::string& title)
{
    return with(title, [](QWidget& dialog) {
        std::vector<std::string> labels;
        // Edit boxes are not reported, since their content may be longer than the box. They still
        // count as neighbours that a label can run into.
        for (const QWidget* item : dialog.findChildren<QWidget*>())
            if (!qobject_cast<const QLineEdit*>(item) && isSpoilt(dialog, *item))
                labels.push_back(item->property("text").toString().toStdString());
        return labels;
    });
}

std::string Desktop::acknowledge(const std::string& title)
{
    return with<QMessageBox>(title, [](QMessageBox& box) {
        box.button(QMessageBox::Ok)->click();
        return box.text().toStdString();
    });
}

} // namespace juvor

/// The screen has the first thread, as in the program; the tests run on another.
int main(int argc, char** argv)
{
    // The environment has to be set before the application starts, because Qt reads it then. The
    // offscreen platform makes the tests independent of a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    // The tests' result is carried out through the captured variable and becomes the exit status.
    juvor::platform::runApplication([&result] { result = RUN_ALL_TESTS(); }, std::abort);
    return result;
}

/// Qt shares the filling of a tall area among threads of its own, whose locks ThreadSanitizer cannot see.
/// This hides only what those two libraries ask of the runtime; every access by our own code is still
/// checked.
extern "C" const char* __tsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "called_from_lib:libQt6Core.so\ncalled_from_lib:libQt6Gui.so\n";
}
