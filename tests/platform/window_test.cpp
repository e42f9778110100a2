/*
 * Checks windows from both sides: Desktop plays the user, and a WindowProcedure receives what the
 * window's loop delivers. run() blocks until the window is closed, so a test either queues its
 * events, with the closing among them, before calling it, or runs it in a jthread. Such a thread
 * joins in its destructor, which is why those tests close their windows before they end.
 */
#include "platform/window.h"

#include "tests/support/desktop.h"

#include <gtest/gtest.h>

#include <atomic>

namespace juvor::platform {
namespace {

using namespace std::chrono_literals;

// Submenus carry no number of their own, so the commands are 1, 2 and 3, in the order in which the
// nested menu is walked.
const WindowTemplate kLayout = {
    .title = "Probe",
    .menu = {submenu("~File", {{"~Open", 1}, submenu("~More", {{"~Deep", 2}})}), {"~Run", 3}},
    .size = {300, 200}};

std::string describe(Point p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// The vectors have no lock and are read only after run() has returned in the same thread. The
// ticks are atomic because the timer test reads them while the loop runs elsewhere.
struct Recorder : WindowProcedure {
    std::vector<std::string> messages;
    std::vector<KeyPress> keys;
    std::atomic<int> ticks = 0;

    void onCreate() override { messages.push_back("create"); }
    void onCommand(int id) override { messages.push_back("command " + std::to_string(id)); }
    void onKey(KeyPress press) override { keys.push_back(press); }
    void onButtonDown(Point p) override { messages.push_back("down " + describe(p)); }
    void onButtonUp(Point p) override { messages.push_back("up " + describe(p)); }
    void onTimer(int id) override { ticks += id == 7; }
};

TEST(Window, MessagesArriveInOrderUntilItIsClosed)
{
    Desktop desktop;
    Recorder recorder;
    Window window(kLayout);
    const std::vector<KeyPress> keys = {{Key::PageUp}, {Key::Left, Modifier::Ctrl}, {Key::Up, Modifier::Alt}};

    EXPECT_EQ(desktop.commands("Probe"), (std::vector{1, 2, 3}));
    desktop.choose("Probe", 2);
    desktop.drag("Probe", {10, 0}, {299, 199});
    desktop.choose("Probe", 3);
    for (const KeyPress press : keys)
        desktop.key("Probe", press);
    // The closing is queued ahead of command 1, which therefore must not show up in the messages.
    // It also lets run() return.
    window.close();
    desktop.choose("Probe", 1);
    window.run(recorder);

    EXPECT_EQ(recorder.messages,
              (std::vector<std::string>{"create", "command 2", "down 10,0", "up 299,199", "command 3"}));
    EXPECT_EQ(recorder.keys, keys);
}

TEST(Window, CloseButtonEndsTheLoopOfThatWindowAlone)
{
    Desktop desktop;
    const auto open = [](const std::string& title) {
        // The title is captured by copy, as the string behind the reference is a temporary that is
        // gone once open() returns.
        return std::jthread([title] {
            WindowProcedure idle;
            Window({.title = title}).run(idle);
        });
    };
    const std::jthread first = open("First");
    const std::jthread second = open("Second");
    desktop.waitFor("Second");

    desktop.close("First");
    EXPECT_TRUE(desktop.isOpen("Second"));
    desktop.closeAll();
}

TEST(Window, TimerTicksFromStartToStop)
{
    Desktop desktop;
    Recorder recorder;
    Window window(kLayout);
    const std::jthread thread([&] { window.run(recorder); });

    window.startTimer(8, 1h);
    window.startTimer(7, 1ms);
    waitUntil([&] { return recorder.ticks >= 3; }, "the timer ticks");
    window.stopTimer(7);
    // A tick that was already on its way when the timer stopped should be counted before the
    // number is taken. The 20 ms that follow would hold about twenty more.
    desktop.settle("Probe");
    const int ticks = recorder.ticks;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(recorder.ticks, ticks);
    window.close();
}

TEST(Window, NewMovableSegmentStartsWithoutOffsetAndLeavesThePicture)
{
    Desktop desktop;
    WindowProcedure idle;
    Window window(kLayout);
    const std::jthread thread([&] { window.run(idle); });
    Picture plan;
    plan.line({0, 0}, {9, 9}, Colour::Black);
    Picture particle;
    particle.disc({5, 5}, 5, {Colour::Green});

    window.setPicture(plan);
    window.setMovableOffset({3, 4});
    EXPECT_EQ(desktop.movableOffset("Probe"), (Point{3, 4}));
    window.setMovable(particle);
    // The offset {3, 4} belonged to the earlier segment; a new one starts at {0, 0}, while the
    // picture set before keeps its line.
    EXPECT_EQ(desktop.movableOffset("Probe"), Point{});
    EXPECT_EQ(desktop.movable("Probe").figures().at(0).shape, Shape::Disc);
    EXPECT_EQ(desktop.picture("Probe").figures().at(0).shape, Shape::Polyline);
    window.close();
}

} // namespace
} // namespace juvor::platform
