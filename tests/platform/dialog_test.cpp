/*
 * Drives dialogs and message boxes as a user would: Desktop types and presses from the test thread
 * while a modal dialog or box blocks in another. Once the button number has come out of the
 * future, the tests read texts, ticks and edited flags back from the dialog. Desktop is declared
 * first and threads or futures last, so on leaving a test the waiting threads end before the
 * objects they use are destroyed.
 */
#include "platform/dialog.h"

#include "platform/message_box.h"
#include "platform/window.h"
#include "tests/support/desktop.h"

#include <gtest/gtest.h>

#include <atomic>

namespace juvor::platform {
namespace {

// Radio buttons 20 and 21 are neighbours, while 40 comes after a check box and so belongs to
// another group. Item 9 starts 20 wide and has to grow for the 70 letters of the modeless test.
const DialogTemplate kForm = {.title = "Form",
                              .size = {100, 90},
                              .items = {{ItemKind::Text, 9, "", {2, 80}, {20, 8}},
                                        {ItemKind::Entry, 10, "", {2, 68}, {40, 8}},
                                        {ItemKind::Entry, 11, "kept", {52, 68}, {40, 8}},
                                        {ItemKind::RadioButton, 20, "a", {2, 54}, {10, 10}},
                                        {ItemKind::RadioButton, 21, "b", {52, 54}, {10, 10}},
                                        {ItemKind::CheckBox, 30, "tick", {2, 42}, {10, 10}},
                                        {ItemKind::RadioButton, 40, "c", {2, 30}, {10, 10}},
                                        {ItemKind::PushButton, 1, "OK", {2, 2}, {40, 14}},
                                        {ItemKind::PushButton, 2, "Cancel", {52, 2}, {40, 14}}}};

std::future<int> processAside(Dialog& dialog)
{
    // The launch policy forces a thread of its own; a deferred call would start only in get(),
    // after the test had tried to use the form. The dialog is held by reference and must outlive
    // the future.
    return std::async(std::launch::async, [&dialog] { return dialog.process(); });
}

TEST(Dialog, GivesBackWhatTheUserTypedAndTicked)
{
    Desktop desktop;
    Dialog dialog(kForm);
    dialog.setText(10, "1.0");
    dialog.setChecked(20, true);
    dialog.setChecked(40, true);
    auto button = processAside(dialog);

    EXPECT_EQ(desktop.text("Form", 10), "1.0");
    desktop.type("Form", 10, "1.25e-05");
    desktop.press("Form", 21);
    desktop.press("Form", 30);
    desktop.press("Form", 2);

    EXPECT_EQ(button.get(), 2);
    EXPECT_EQ(dialog.text(10), "1.25e-05");
    EXPECT_TRUE(dialog.edited(10));
    EXPECT_FALSE(dialog.edited(11));
    EXPECT_FALSE(dialog.checked(20));
    EXPECT_TRUE(dialog.checked(21));
    EXPECT_TRUE(dialog.checked(30));
    EXPECT_TRUE(dialog.checked(40)) << "a radio button of another group";
}

TEST(Dialog, ReturnAcceptsAndEscapeDismisses)
{
    Desktop desktop;
    Dialog dialog(kForm);
    auto button = processAside(dialog);
    desktop.pressReturn("Form");
    EXPECT_EQ(button.get(), 1);

    // The get() above has waited for the first process() to return, so the two runs of this dialog
    // never overlap.
    button = processAside(dialog);
    desktop.pressEscape("Form");
    EXPECT_EQ(button.get(), kDismissed);
}

TEST(Dialog, ACheckedButtonEndsItOnlyWhenTheCheckRefusesNothing)
{
    Desktop desktop;
    Dialog dialog(kForm);
    dialog.setText(10, "1.0");
    // The check reads the typed text through the dialog itself, so that text has to be there
    // before the button is accepted. A refusal opens a message box and leaves process() waiting.
    dialog.checkBefore(1, [&]() -> std::optional<Refusal> {
        if (dialog.text(10) != "bad")
            return std::nullopt;
        return Refusal{.item = 10, .title = "Refused", .text = "not that"};
    });
    auto button = processAside(dialog);
    desktop.type("Form", 10, "bad");
    desktop.pressReturn("Form");
    EXPECT_EQ(desktop.acknowledge("Refused"), "not that");
    EXPECT_TRUE(desktop.isOpen("Form"));
    EXPECT_TRUE(dialog.edited(10));

    desktop.type("Form", 10, "1.0");
    desktop.press("Form", 1);
    EXPECT_EQ(button.get(), 1);
    EXPECT_FALSE(dialog.edited(10)) << "back to the text that it was given";
}

TEST(Dialog, ModelessOneStaysOpenAndWidensForItsLatestText)
{
    Desktop desktop;
    std::atomic<int> pressed = 0;
    Dialog dialog(kForm);
    dialog.showModeless([&](int id) { pressed = id; });
    desktop.pressEscape("Form");
    desktop.press("Form", 2);
    EXPECT_EQ(pressed, 2);

    for (std::size_t length = 1; length <= 70; ++length)
        dialog.setText(9, std::string(length, 'x'));
    // Only the last of the 70 texts is waited for; the ones before it may never be seen.
    waitUntil([&] { return desktop.text("Form", 9).size() == 70; }, "the last text is shown");
    EXPECT_EQ(desktop.spoiltLabels("Form"), std::vector<std::string>{});
}

TEST(MessageBox, BoxesOfTwoWindowsEndInAnyOrder)
{
    Desktop desktop;
    const Window left({.title = "Left"});
    const Window right({.title = "Right"});
    std::jthread earlier([&] { messageBox(&left, "<b>one</b>", "Earlier"); });
    desktop.waitFor("Earlier");
    const std::jthread later([&] { messageBox(&right, "two", "Later", Icon::Error); });
    desktop.waitFor("Later");

    EXPECT_EQ(desktop.acknowledge("Earlier"), "<b>one</b>");
    // This join happens while "Later" is still open. It would hang if the box opened first could
    // return only after the one opened second.
    earlier.join();
    EXPECT_EQ(desktop.acknowledge("Later"), "two");
}

} // namespace
} // namespace juvor::platform
