#pragma once

#include "platform/geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace juvor::platform {

class Window;

/// Radio buttons that follow each other in a template form one group. Return presses the first push button.
enum class ItemKind { Text, Entry, CheckBox, RadioButton, PushButton };

/// Positions and sizes are in dialog units: a character is 4 wide and 8 high, whatever the font.
struct DialogItem {
    ItemKind kind = ItemKind::Text;
    int id = 0;
    std::string text;
    Point position;
    Size size; ///< the least; an item is made large enough for its label
};

struct DialogTemplate {
    std::string title;
    Size size; ///< the least; a dialog widens rather than cut a text
    std::vector<DialogItem> items;
    bool hasCloseButton = false;
    std::optional<Point> position; ///< on the screen; none centres the dialog
};

/// What Dialog::process gives for Escape and for the close button.
inline constexpr int kDismissed = 0;

/// Why a dialog cannot end yet: the item at fault, and a box that says why.
struct Refusal {
    int item = 0;
    std::string title;
    std::string text;
};

/// Looks at what the user has typed and ticked so far. It runs on the screen's thread, and so must not wait
/// for anything.
using Check = std::function<std::optional<Refusal>()>;

/// A dialog made from a template: fill it, process it, read it. Only process waits for the screen.
class Dialog {
public:
    explicit Dialog(const DialogTemplate& layout, const Window* owner = nullptr);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    void setText(int id, std::string text);
    void setChecked(int id, bool checked);
    /// From now on `button` ends the dialog only if `check` refuses nothing. A refusal keeps the dialog open,
    /// with the text of the item at fault selected, under a box that gives the reason.
    void checkBefore(int button, Check check);

    /// Shows the dialog, with its owner disabled, until a push button ends it. Gives that button's id.
    int process();
    /// Shows the dialog for as long as the object lives; the user cannot close it. `onButton` gets the id of
    /// each push button pressed, on the screen's thread, and so must not wait for anything.
    void showModeless(std::function<void(int)> onButton);

    std::string text(int id) const;
    bool checked(int id) const;
    /// Whether the user left another text in the entry than setText gave it.
    bool edited(int id) const;

private:
    struct Parts;
    std::shared_ptr<Parts> parts_;
};

} // namespace juvor::platform
