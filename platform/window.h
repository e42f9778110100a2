#pragma once

#include "platform/picture.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace juvor::platform {

/// A command, or a submenu if it has items. A '~' in the text marks the mnemonic letter.
struct MenuItem {
    std::string text;
    int id = 0;
    std::vector<MenuItem> items;
};

using Menu = std::vector<MenuItem>;

inline MenuItem submenu(std::string text, Menu items)
{
    return {std::move(text), 0, std::move(items)};
}

/// Other stands for every further key that types no character.
enum class Key { Up, Down, Left, Right, PageUp, PageDown, Home, Other };

enum class Modifier { None, Ctrl, Alt };

struct KeyPress {
    Key key = Key::Other;
    Modifier modifier = Modifier::None;

    friend bool operator==(KeyPress, KeyPress) = default;
};

/// What a window does with its messages. They arrive one at a time, in order, on the window's thread.
class WindowProcedure {
public:
    virtual ~WindowProcedure() = default;

    /// Always the first message.
    virtual void onCreate() {}
    virtual void onCommand(int /*id*/) {}
    virtual void onKey(KeyPress) {}
    /// The first mouse button, at a position in page units.
    virtual void onButtonDown(Point) {}
    virtual void onButtonUp(Point) {}
    virtual void onTimer(int /*id*/) {}
};

struct WindowTemplate {
    std::string title;
    Menu menu;
    Size size;                     ///< of the page below the menu bar, in logical pixels
    std::optional<Point> position; ///< on the screen; none leaves it to the window manager
};

/// A frame with a menu bar and a page, on the screen for as long as the object lives. A thread creates it and
/// calls run; the other members may be called from any thread, and none of them waits for the screen.
class Window {
public:
    explicit Window(const WindowTemplate& layout);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands the window's messages to the procedure until the window is closed.
    void run(WindowProcedure& procedure);

    /// Ends run once the messages queued so far are handled, as the close button does.
    void close();

    /// Starts or restarts a timer. Ticks that the procedure is too busy to take are dropped.
    void startTimer(int id, std::chrono::milliseconds period);
    void stopTimer(int id);

    /// Replaces the retained picture, which is replayed whenever the page needs painting.
    void setPicture(Picture picture);
    /// Replaces the movable segment, a small picture on top of the retained one, and takes back its offset.
    void setMovable(Picture picture);
    /// Shows the movable segment this far from where it was drawn, without replaying the retained picture.
    void setMovableOffset(Point offset);

    struct Parts;
    /// For this layer's dialogs.
    const std::shared_ptr<Parts>& parts() const { return parts_; }

private:
    std::shared_ptr<Parts> parts_;
};

} // namespace juvor::platform
